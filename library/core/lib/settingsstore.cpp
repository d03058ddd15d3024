#include "core/lib/settingsstore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace settingsstore {

namespace {

constexpr char Context[] = "SettingsStore";

// What became of the file.
constexpr char SetAsideKey[] = QT_TRANSLATE_NOOP("SettingsStore", "SettingsFileSetAside");
constexpr char LeftAsItIsKey[] = QT_TRANSLATE_NOOP("SettingsStore", "SettingsFileLeftAsItIs");
constexpr char NotSavedKey[] = QT_TRANSLATE_NOOP("SettingsStore", "SettingsNotSaved");
constexpr char NotWrittenKey[] = QT_TRANSLATE_NOOP("SettingsStore", "SettingsNotWritten");
// What is wrong with it.
constexpr char TooLargeKey[] = QT_TRANSLATE_NOOP("SettingsStore", "SettingsFileTooLarge");
constexpr char NotSettingsKey[] = QT_TRANSLATE_NOOP("SettingsStore", "SettingsFileNotSettings");
constexpr char FolderKey[] = QT_TRANSLATE_NOOP("SettingsStore", "SettingsFileIsAFolder");
constexpr char NotAFileKey[] = QT_TRANSLATE_NOOP("SettingsStore", "SettingsFileNotAFile");
constexpr char UnreadableKey[] = QT_TRANSLATE_NOOP("SettingsStore", "SettingsFileUnreadable");
constexpr char ReadOnlyKey[] = QT_TRANSLATE_NOOP("SettingsStore", "SettingsFileReadOnly");
constexpr char FolderNotWritableKey[] = QT_TRANSLATE_NOOP("SettingsStore", "SettingsFolderNotWritable");
constexpr char WriteFailedKey[] = QT_TRANSLATE_NOOP("SettingsStore", "SettingsFileWriteFailed");

// The store's own extension, and one that names a file beside it that nobody
// writes.
constexpr char StoreExtension[] = "conf";
constexpr char ProbeExtension[] = "settingsprobe";
constexpr char SetAsideSuffix[] = ".unreadable-";
constexpr char SetAsideStamp[] = "yyyyMMdd-hhmmss-zzz";

QString translate(const char *key)
{
    return QCoreApplication::translate(Context, key);
}

// The words told: what became of the file (or of the settings), naming the
// file and what is wrong with it.
QString told(const char *became, const QString &file, const QString &reason)
{
    return translate(became).arg(file, reason);
}

bool readNothing(QIODevice &, QSettings::SettingsMap &)
{
    return true;
}

bool writeNothing(QIODevice &, const QSettings::SettingsMap &)
{
    return false;
}

// The file QSettings() reads and writes, named without reading it: a format
// of its own names the file beside it with another extension, which shares no
// cached contents with the store.
QString storeFile()
{
    static const QSettings::Format probe =
        QSettings::registerFormat(QString::fromLatin1(ProbeExtension), readNothing, writeNothing);
    QString name = QSettings(probe, QSettings::UserScope, QCoreApplication::organizationName(),
                             QCoreApplication::applicationName())
                       .fileName();
    name.chop(qsizetype(sizeof ProbeExtension) - 1);
    return name + QString::fromLatin1(StoreExtension);
}

// Text as the store writes it: UTF-8 with no control character but line
// ends and tabs (the store escapes every other one).
bool isSettingsText(const QByteArray &bytes)
{
    const bool controlFree = std::none_of(bytes.begin(), bytes.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 && c != '\n' && c != '\r' && c != '\t';
    });
    if (!controlFree)
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    static_cast<void>(decoded);
    return !decoder.hasError();
}

bool parses(const QString &file)
{
    return QSettings(file, QSettings::IniFormat).status() == QSettings::NoError;
}

// Where the store is kept for this session when its own file must not be
// touched: a folder of the process's own, removed when it ends.
std::unique_ptr<QTemporaryDir> &privateFolder()
{
    static std::unique_ptr<QTemporaryDir> folder;
    return folder;
}

// From now on the process keeps its settings in a private folder, starting
// from a copy of `copyFrom` when one is named.
void workPrivately(const QString &copyFrom = QString())
{
    privateFolder() = std::make_unique<QTemporaryDir>();
    const QString path = privateFolder()->path();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
    if (copyFrom.isEmpty())
        return;
    const QString copy = storeFile();
    QDir().mkpath(QFileInfo(copy).absolutePath());
    if (QFile::copy(copyFrom, copy))
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
}

// Whether the folder exists and can be written to, or can be made.
bool folderCanBeWritten(const QString &folder)
{
    QFileInfo nearest(folder);
    while (!nearest.exists() && !nearest.isSymLink() && !nearest.isRoot()) {
        const QString parent = nearest.absolutePath();
        if (parent == nearest.absoluteFilePath())
            break;
        nearest = QFileInfo(parent);
    }
    return nearest.isDir() && nearest.isWritable() && nearest.isExecutable();
}

QString setAside(const QString &file, const QString &reason)
{
    const QString aside = file + QString::fromLatin1(SetAsideSuffix) +
                          QDateTime::currentDateTimeUtc().toString(QString::fromLatin1(SetAsideStamp));
    if (QFile::rename(file, aside))
        return translate(SetAsideKey).arg(file, reason, aside);
    workPrivately();
    return told(LeftAsItIsKey, file, reason);
}

QString leftAsItIs(const QString &file, const QString &reason)
{
    workPrivately();
    return told(LeftAsItIsKey, file, reason);
}

// The store made usable: empty when it is sound, else the words for what
// was wrong and what became of the file.
QString check()
{
    const QString file = storeFile();
    const QFileInfo info(file);
    if (!info.exists() && !info.isSymLink()) {
        // Made at the first write, with its folder.
        if (folderCanBeWritten(info.absolutePath()))
            return QString();
        workPrivately();
        return told(NotSavedKey, file, translate(FolderNotWritableKey));
    }
    if (info.isDir())
        return leftAsItIs(file, translate(FolderKey));
    // A pipe or a device could hold the start-up for good.
    if (!info.isFile())
        return leftAsItIs(file, translate(NotAFileKey));
    const QString tooLarge = translate(TooLargeKey).arg(QLocale().formattedDataSize(MaxFileSize));
    if (info.size() > MaxFileSize)
        return setAside(file, tooLarge);
    QFile opened(file);
    if (!opened.open(QIODevice::ReadOnly))
        return leftAsItIs(file, translate(UnreadableKey).arg(opened.errorString()));
    const QByteArray bytes = opened.read(MaxFileSize + 1);
    opened.close();
    if (bytes.size() > MaxFileSize)
        return setAside(file, tooLarge);
    if (!isSettingsText(bytes) || !parses(file))
        return setAside(file, translate(NotSettingsKey));
    if (!info.isWritable() || !folderCanBeWritten(info.absolutePath())) {
        workPrivately(file);
        return told(NotSavedKey, file, translate(ReadOnlyKey));
    }
    return QString();
}

// The session's store, open from its start to its end: the store keeps a
// change that could not be written only while an instance of it is open, and
// the change must still be there at the end, to be written or told.
std::unique_ptr<QSettings> &heldStore()
{
    static std::unique_ptr<QSettings> store;
    return store;
}

bool &failureTold()
{
    static bool told = false;
    return told;
}

// The start-up told already that this file is the session's own copy.
bool keptPrivately(const QString &file)
{
    return privateFolder() && file.startsWith(privateFolder()->path() + QLatin1Char('/'));
}

// Why a file that was sound at start could not be written now.
QString whyNotWritten(const QString &file)
{
    const QFileInfo info(file);
    if (info.isDir())
        return translate(FolderKey);
    const bool folderWritable = folderCanBeWritten(info.absolutePath());
    if (!info.exists() && !info.isSymLink())
        return translate(folderWritable ? WriteFailedKey : FolderNotWritableKey);
    if (!info.isFile())
        return translate(NotAFileKey);
    if (!info.isWritable() || !folderWritable)
        return translate(ReadOnlyKey);
    return translate(WriteFailedKey);
}

} // namespace

QString Prepare()
{
    const QString problem = check();
    failureTold() = false;
    heldStore() = std::make_unique<QSettings>();
    return problem;
}

QString Save()
{
    // Opening the store writes what is pending; so does sync() again.
    QSettings store;
    store.sync();
    const QString file = store.fileName();
    if (store.status() != QSettings::AccessError || failureTold() || keptPrivately(file))
        return QString();
    failureTold() = true;
    return told(NotWrittenKey, file, whyNotWritten(file));
}

} // namespace settingsstore
