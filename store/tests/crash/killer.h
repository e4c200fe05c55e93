#pragma once
// Runs a crash child again and again and kills it (SIGKILL) at a random
// moment. The moment is drawn from the time the child has needed so far per
// step, so the kills spread over its steps on an idle machine and on a
// loaded one alike; the tests go on until they have seen what they need,
// within a time budget, never for a fixed number of kills.
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>

namespace crashtest {

// Long enough for a machine busy with other tests; the kills need a second or two when idle.
constexpr qint64 kKillBudgetMs = 120000;

class Killer
{
public:
    explicit Killer(quint32 seed) : m_random(seed) {}

    // One run of the child, killed; false with the reason when it could not
    // be started or ended by itself.
    bool killOnce(const QStringList &arguments, QString *error)
    {
        QProcess child;
        child.start(QStringLiteral(STORE_CRASH_CHILD), arguments);
        if (!child.waitForReadyRead(30000) || !child.readLine().startsWith("ready")) {
            *error = QStringLiteral("the child did not start: ") + QString::fromLocal8Bit(child.readAllStandardError());
            return false;
        }
        QElapsedTimer running;
        running.start();
        // Anywhere within about three of its steps; while no step has been
        // seen to end, the guess grows with the time the child has had.
        const qint64 perStep = std::clamp<qint64>((m_runningUs + 10000) / (m_stepsDone + 1), 200, 2000000);
        QThread::usleep(ulong(m_random.bounded(quint32(3 * perStep))));
        child.kill();
        child.waitForFinished(30000);
        m_runningUs += running.nsecsElapsed() / 1000;
        m_stepsDone += child.readAllStandardOutput().count('\n');
        ++m_kills;
        if (child.exitStatus() != QProcess::CrashExit) {
            *error = QStringLiteral("the child ended by itself: ") + QString::fromLocal8Bit(child.readAllStandardError());
            return false;
        }
        return true;
    }

    int kills() const { return m_kills; }
    qint64 steps() const { return m_stepsDone; }

private:
    QRandomGenerator m_random;
    qint64 m_runningUs = 0;
    qint64 m_stepsDone = 0;
    int m_kills = 0;
};

} // namespace crashtest
