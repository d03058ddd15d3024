// Start-up to the first window on screen: the client program next to a
// minimal Qt main window, each started afresh in turn on a private X server
// (Xvfb), timed from the start of the process until X reports the window
// mapped. Run by hand:
//   <build>/tests/benchmark/startup_benchmark [runs]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// Qt's X11 platform logs every X event in this category; a map notification
// means the window manager-less server has put the window on screen.
constexpr char MapNotify[] = "XCB_MAP_NOTIFY";
constexpr int TimeoutMs = 30000;

// Milliseconds from start to the first window mapped, or -1.
double timeToFirstWindow(const QString &program, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setReadChannel(QProcess::StandardError);
    QElapsedTimer timer;
    timer.start();
    process.start(program, QStringList());
    double elapsed = -1;
    QByteArray seen;
    while (elapsed < 0 && timer.elapsed() < TimeoutMs && process.waitForReadyRead(TimeoutMs)) {
        seen += process.readAllStandardError();
        if (seen.contains(MapNotify))
            elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }
    process.kill();
    process.waitForFinished();
    return elapsed;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 15;

    QProcess server;
    server.setProcessChannelMode(QProcess::SeparateChannels);
    server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                          QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!server.waitForReadyRead(TimeoutMs)) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    const QString display =
        QStringLiteral(":") + QString::fromLatin1(server.readAllStandardOutput()).trimmed();

    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.qpa.events.debug=true"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));

    const QString client = QStringLiteral(BRINDLEX_CLIENT_PROGRAM);
    const QString minimal = QStringLiteral(BRINDLEX_MINIMAL_WINDOW_PROGRAM);
    // One run of each first, so that both start from a warm file cache.
    timeToFirstWindow(client, environment);
    timeToFirstWindow(minimal, environment);
    std::vector<double> clientTimes;
    std::vector<double> minimalTimes;
    for (int run = 0; run < runs; ++run) {
        clientTimes.push_back(timeToFirstWindow(client, environment));
        minimalTimes.push_back(timeToFirstWindow(minimal, environment));
    }
    server.terminate();
    server.waitForFinished();

    const double clientMedian = median(clientTimes);
    const double minimalMedian = median(minimalTimes);
    std::printf("runs %d, medians: client %.1f ms, minimal main window %.1f ms, client/minimal %.2f\n", runs,
                clientMedian, minimalMedian, clientMedian / minimalMedian);
    return clientMedian > 0 && minimalMedian > 0 ? 0 : 1;
}
