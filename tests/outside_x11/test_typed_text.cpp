// The typed text arrives as it is whatever the keyboard holds and whatever the
// characters of the path, in the native viewer stand-in and in the Windows
// stand-in for sixtests.exe under the real wine.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <thread>

#include "PrivateDisplay.h"
#include "output/SixTestsFile.h"
#include "platform/Events.h"
#include "platform/KeyStrokes.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramStart.h"
#include "platform/TextFile.h"

// Xlib's macros clash with Qt's and gtest's names: its headers come last.
#include "Keyboard.h"

namespace {

QString Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class TypedText : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        prctl(PR_SET_CHILD_SUBREAPER, 1);  // started programs are reaped here
    }
    void TearDown() override {
        for (const qint64 pid : started) {
            kill(static_cast<pid_t>(pid), SIGTERM);
            QElapsedTimer timer;
            timer.start();
            while (waitpid(static_cast<pid_t>(pid), nullptr, WNOHANG) == 0 &&
                   timer.elapsed() < 3000)
                QThread::msleep(10);
        }
    }
    QString Folder(const QString& name) {
        QDir().mkpath(dir.filePath(name));
        return dir.filePath(name);
    }
    bool WaitFor(const QString& path, int ms = 5000) {
        QElapsedTimer timer;
        for (timer.start(); !QFile::exists(path) && timer.elapsed() < ms;) DoEvents();
        return QFile::exists(path);
    }
    // Types the text and Enter into a new viewer stand-in; what it received.
    QString TypeIntoViewer(const QString& text, QString* error) {
        const QString folder = Folder(QStringLiteral("viewer%1").arg(started.size()));
        EXPECT_TRUE(QFile::copy(STANDIN_SIXTESTS, folder + "/3vivuvuz.exe"));
        KeyboardWatch watch;
        qint64 pid = 0;
        EXPECT_TRUE(StartProgram(folder + "/3vivuvuz.exe", folder, &pid));
        started << pid;
        if (!SendKeysToProcess(pid, {Keys::Text(text), Keys::Enter()}, true,
                               std::chrono::milliseconds(1500), watch, error))
            return QString();
        WaitFor(folder + "/viewed.txt");
        return Read(folder + "/viewed.txt");
    }

    QTemporaryDir dir;
    QList<qint64> started;
};

// Ctrl or Shift held down or Caps Lock on when the keys begin: the
// characters arrive unchanged, and the keyboard is as it was afterwards.
TEST_F(TypedText, WhatTheKeyboardHoldsIsSetAsideWhileTheKeysAreTyped) {
    const QString text = "/tmp/Ab c/Test1.SET";
    for (const KeySym held : {XK_Control_L, XK_Shift_L, XK_Caps_Lock}) {
        SCOPED_TRACE(XKeysymToString(held));
        Keyboard keyboard;
        held == XK_Caps_Lock ? keyboard.CapsLock() : keyboard.Hold(held, true);
        const auto before = keyboard.State();
        ASSERT_NE(before, std::make_pair(0, 0));
        QString error;
        EXPECT_EQ(TypeIntoViewer(text, &error).toStdString(), text.toStdString())
            << error.toStdString();
        EXPECT_EQ(keyboard.State(), before);
    }
}

// Shift pressed while the keys are typed: they wait for it to go up, then go on
// unchanged; held on for longer than the wait, they stop and say so.
TEST_F(TypedText, AKeyHeldDownMeanwhileMakesTheKeysWaitOrStop) {
    const QString text = QString("abcdefghijklmnopqrstuvwxyz0123456789").repeated(4);
    for (const int holdMs : {400, 3000}) {
        SCOPED_TRACE(holdMs);
        const QString shown =
            dir.filePath(QStringLiteral("viewer%1/3vivuvuz.exe.pid").arg(started.size()));
        std::thread user([&] {
            QElapsedTimer timer;
            for (timer.start(); !QFile::exists(shown) && timer.elapsed() < 5000;)
                QThread::msleep(5);
            QThread::msleep(500);  // the keys have begun
            Keyboard keyboard;
            keyboard.Hold(XK_Shift_L, true);
            QThread::msleep(holdMs);
            keyboard.Hold(XK_Shift_L, false);
        });
        QString error;
        const QString received = TypeIntoViewer(text, &error);
        user.join();
        if (holdMs < 1500) {
            EXPECT_EQ(received.toStdString(), text.toStdString()) << error.toStdString();
        } else {
            EXPECT_EQ(received, QString());
            EXPECT_EQ(error.toStdString(),
                      "on the keyboard Shift_L is held down, which would change the typed "
                      "characters; the remaining keys were not sent");
        }
    }
}

// A Windows program under wine given paths with letters beyond ASCII, with
// Caps Lock on and Ctrl held down: it opens the input file and writes the 3-D
// file.
TEST_F(TypedText, AWindowsProgramUnderWineGetsEveryLetterOfTheResultFolder) {
#ifndef STANDIN_SIXTESTS_WIN
    GTEST_SKIP() << "x86_64-w64-mingw32-gcc is not installed: there is no Windows stand-in";
#else
    if (QStandardPaths::findExecutable("wine").isEmpty()) GTEST_SKIP() << "wine is not installed";
    // wine's own prefix, made on its first start; no add-on installers.
    qputenv("WINEPREFIX", QFile::encodeName(Folder("wine")));
    qputenv("WINEDLLOVERRIDES", "mscoree,mshtml=");
    qputenv("WINEDEBUG", "-all");
    SetAppPath(Folder("program"));
    TestState s;
    s.textpath = Folder("Résultats");
    s.WorkFile = "Miroir René äöü";
    s.WorkNum = 1, s.NZ = 1, s.MirDiam = 200, s.Roc = 1600, s.Metric = true;
    s.ZoneRadius[1] = 0.5;
    s.Sixtestspath = Folder("sixtests");
    ASSERT_TRUE(CopyFileWhole(STANDIN_SIXTESTS_WIN, s.Sixtestspath + "/sixtests.exe"));
    s.SaveSixtests = s.LaunchSixtests = true;
    struct : MessageSink {
        MsgResult ShowMessage(const QString&, MsgButtons, MsgIcon, const QString&) override {
            return MsgResult::OK;
        }
    } messages;
    DesktopPrograms programs;
    Keyboard keyboard;
    keyboard.CapsLock();
    keyboard.Hold(XK_Control_L, true);

    const bool saved = SaveSixTestsFile(s, false, messages, programs);
    started << programs.Started().pid;
    const QString folder = s.textpath + "/" + s.WorkFile + "/SixTests";
    const QString log = Read(folder + "/standin.log");
    if (!saved && programs.LastError().contains("ended without showing a window"))
        GTEST_SKIP() << "wine can't run here: " << programs.LastError().toStdString();
    ASSERT_TRUE(saved) << programs.LastError().toStdString() << "\n" << log.toStdString();
    ASSERT_TRUE(WaitFor(folder + "/test1.3d", 10000))
        << Read(folder + "/standin.log").toStdString();
    const QString typed = "Z:" + QString(folder).replace('/', '\\');
    EXPECT_EQ(Read(folder + "/standin.log").toStdString(),
              ("open " + typed + "\\Test1.set\n3d " + typed + "\\test1.3d\nwritten " + typed +
               "\\test1.3d\n")
                  .toStdString());
    EXPECT_EQ(Read(folder + "/test1.3d"),
              "3-D mirror from " + typed + "\\Test1.set\n" + Read(folder + "/Test1.set"));
    QProcess::execute("wineserver", {"-k"});  // the prefix's own server, before it goes
#endif
}

}  // namespace
