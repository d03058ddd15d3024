#include "gui/log/logspool.h"

#include <QByteArrayView>
#include <QDir>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file a process is named after the moment it was made, so that the names
// of the files left sort in the order their lines were written.
constexpr char FileSuffix[] = ".spool";
constexpr char FolderLock[] = ".lock";

// A line: its mark, a blank, the check of the rest in four hexadecimal
// digits, a blank, the priority, the time and the text, blank-separated.
constexpr std::size_t CheckOffset = 2;
constexpr std::size_t CheckDigits = 4;
constexpr std::size_t FieldsOffset = CheckOffset + CheckDigits + 1;

std::string fieldsOf(const LogSpool::Line &line)
{
    return std::to_string(line.priority) + ' ' + std::to_string(static_cast<long long>(line.time)) + ' ' +
           line.text;
}

std::string checkOf(const std::string &fields)
{
    char check[CheckDigits + 1];
    std::snprintf(check, sizeof check, "%04x", qChecksum(QByteArrayView(fields.data(), fields.size())));
    return check;
}

bool isMark(char mark)
{
    return mark == static_cast<char>(LogSpool::Mark::Waiting) ||
           mark == static_cast<char>(LogSpool::Mark::Going) ||
           mark == static_cast<char>(LogSpool::Mark::Gone);
}

// The line as it stands in the file, its line break left out; false where
// it is not one the spool wrote.
bool parse(const std::string &stored, char &mark, LogSpool::Line &line)
{
    if (stored.size() < FieldsOffset || !isMark(stored[0]) || stored[1] != ' ' ||
        stored[FieldsOffset - 1] != ' ')
        return false;
    const std::string fields = stored.substr(FieldsOffset);
    if (stored.compare(CheckOffset, CheckDigits, checkOf(fields)) != 0)
        return false;
    long long time = 0;
    int consumed = 0;
    if (std::sscanf(fields.c_str(), "%d %lld %n", &line.priority, &time, &consumed) != 2 || consumed <= 0)
        return false;
    mark = stored[0];
    line.time = static_cast<std::time_t>(time);
    line.text = fields.substr(static_cast<std::size_t>(consumed));
    return true;
}

bool readAll(int handle, std::string &bytes)
{
    struct stat found = {};
    if (::fstat(handle, &found) != 0)
        return false;
    bytes.resize(static_cast<std::size_t>(found.st_size));
    std::size_t read = 0;
    while (read < bytes.size()) {
        const ssize_t got =
            ::pread(handle, bytes.data() + read, bytes.size() - read, static_cast<off_t>(read));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        read += static_cast<std::size_t>(got);
    }
    bytes.resize(read);
    return true;
}

// Writes all of `bytes` at `at`; false where the disk took less.
bool writeAt(int handle, const std::string &bytes, off_t at)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written =
            ::pwrite(handle, bytes.data() + done, bytes.size() - done, at + static_cast<off_t>(done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

std::string errorText(int error)
{
    return std::strerror(error);
}

// A new name, after the clock and the process: no other process makes it.
std::string newFileName()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    char name[64];
    std::snprintf(
        name, sizeof name, "%020" PRIu64 "-%d%s",
        static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
        static_cast<int>(::getpid()), FileSuffix);
    return name;
}

std::vector<std::string> spoolFilesIn(const std::string &folder)
{
    std::vector<std::string> names;
    DIR *listing = ::opendir(folder.c_str());
    if (!listing)
        return names;
    const std::size_t suffix = std::strlen(FileSuffix);
    while (const dirent *entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name.size() > suffix && name.compare(name.size() - suffix, suffix, FileSuffix) == 0)
            names.push_back(name);
    }
    ::closedir(listing);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

LogSpool::LogSpool(int handle, std::string path, off_t end)
    : m_handle(handle)
    , m_path(std::move(path))
    , m_end(end)
{
}

LogSpool::~LogSpool()
{
    if (m_handle >= 0)
        ::close(m_handle);
}

LogSpool::Opened LogSpool::open(const std::string &folder)
{
    Opened opened;
    if (!QDir().mkpath(QString::fromStdString(folder)) || ::chmod(folder.c_str(), S_IRWXU) != 0) {
        opened.reason = folder + ": " + errorText(errno);
        return opened;
    }
    const std::string lockPath = folder + "/" + FolderLock;
    const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (lock < 0 || ::flock(lock, LOCK_EX) != 0) {
        opened.reason = lockPath + ": " + errorText(errno);
        if (lock >= 0)
            ::close(lock);
        return opened;
    }

    // A file whose lock is free belongs to a client that has ended.
    for (const std::string &name : spoolFilesIn(folder)) {
        const std::string path = folder + "/" + name;
        const int handle = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (handle < 0)
            continue;
        struct stat found = {};
        if (::flock(handle, LOCK_EX | LOCK_NB) != 0 || ::fstat(handle, &found) != 0 ||
            !S_ISREG(found.st_mode) || found.st_uid != ::geteuid()) {
            ::close(handle);
            continue;
        }
        opened.left.push_back(std::unique_ptr<LogSpool>(new LogSpool(handle, path, found.st_size)));
    }

    const std::string path = folder + "/" + newFileName();
    const int handle =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (handle < 0 || ::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        opened.reason = path + ": " + errorText(errno);
        if (handle >= 0) {
            ::close(handle);
            ::unlink(path.c_str());
        }
    } else {
        opened.own.reset(new LogSpool(handle, path, 0));
    }
    ::close(lock);
    return opened;
}

std::vector<LogSpool::Kept> LogSpool::waiting(Leftovers &leftovers) const
{
    std::vector<Kept> lines;
    std::string bytes;
    if (!readAll(m_handle, bytes))
        return lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find('\n', start);
        // A last line without its break was cut short.
        if (end == std::string::npos) {
            ++leftovers.unreadable;
            break;
        }
        char mark = 0;
        Line line;
        if (!parse(bytes.substr(start, end - start), mark, line))
            ++leftovers.unreadable;
        else if (mark == static_cast<char>(Mark::Going))
            ++leftovers.unsure;
        else if (mark == static_cast<char>(Mark::Waiting))
            lines.push_back({std::move(line), static_cast<off_t>(start)});
        start = end + 1;
    }
    return lines;
}

bool LogSpool::append(const Line &line, off_t &at)
{
    const std::string fields = fieldsOf(line);
    const std::string stored =
        std::string(1, static_cast<char>(Mark::Waiting)) + ' ' + checkOf(fields) + ' ' + fields + '\n';
    if (!writeAt(m_handle, stored, m_end) || ::fdatasync(m_handle) != 0) {
        // A line cut short would be read as damaged: the file ends where it did.
        static_cast<void>(::ftruncate(m_handle, m_end));
        return false;
    }
    at = m_end;
    m_end += static_cast<off_t>(stored.size());
    return true;
}

// One byte in place: it is written whole or not at all.
void LogSpool::mark(off_t at, Mark mark) const
{
    const char byte = static_cast<char>(mark);
    while (::pwrite(m_handle, &byte, 1, at) < 0 && errno == EINTR) {
    }
}

void LogSpool::empty()
{
    if (::ftruncate(m_handle, 0) == 0)
        m_end = 0;
}

void LogSpool::remove()
{
    ::unlink(m_path.c_str());
}
