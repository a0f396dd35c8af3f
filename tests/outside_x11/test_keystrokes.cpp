// The keystroke script and the starts of the outside programs on a private X
// display, with stand-ins built with the tests in place of figure45.exe,
// sixtests.exe and 3vivuvuz.exe.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <array>
#include <atomic>
#include <functional>
#include <iostream>
#include <random>
#include <thread>

#include "PrivateDisplay.h"
#include "output/SaveData.h"
#include "output/SixTestsFile.h"
#include "platform/Events.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramStart.h"
#include "platform/TextFile.h"

// Xlib's macros clash with Qt's and gtest's names: its headers come last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/record.h>

#include "Keyboard.h"

namespace {

const auto* const kDisplay = ::testing::AddGlobalTestEnvironment(new PrivateDisplay);

QString Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

struct Host : SaveDataHost {
    QStringList messages;
    DesktopPrograms programs;
    MsgResult ShowMessage(const QString& text, MsgButtons, MsgIcon, const QString& title) override {
        messages << title + ": " + text;
        return MsgResult::OK;
    }
    OutsidePrograms& Programs() override { return programs; }
};

// Another program's two windows, one marked as a program's (_NET_WM_PID) and
// one not. Once told to, it takes the focus every few milliseconds for a moment
// and gives it back to the window that had it, or it holds the keyboard with a
// grab on its first window, without the focus, for a while, from a given time
// or right after a given number of key presses, which it sees through the X
// server's record of them. Counts the key presses its windows get.
class FocusThief {
  public:
    FocusThief() {
        previous_ = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~FocusThief() { quit_ = true, thread_.join(), XSetErrorHandler(previous_); }
    // The key presses the server has carried out since the thief began.
    int Pressed() const { return pressed_; }
    void StealAfter(int ms) { hold_ = 0, afterKeys_ = -1, next_ = Now() + ms; }
    void GrabAfterKeys(int keys, int holdMs) {
        hold_ = holdMs, next_ = -1, afterKeys_ = pressed_ + keys;
    }
    // Stops the stealing or the grab; the keys taken since the last stop, counted
    // once the windows have read every event sent before; -1 when the server
    // keeps them waiting (someone left it held).
    int Stop() {
        next_ = -1, afterKeys_ = -1;
        const int asked = ++asked_;
        QElapsedTimer waited;
        waited.start();
        while (answered_ < asked && !quit_ && waited.elapsed() < 5000) QThread::msleep(1);
        return answered_ >= asked ? keys_.exchange(0) : -1;
    }

  private:
    static qint64 Now() { return QDateTime::currentMSecsSinceEpoch(); }
    void Run() {
        Display* d = XOpenDisplay(nullptr);
        if (!d) return void(quit_ = true);
        Window windows[2];
        for (int i = 0; i < 2; ++i) {
            windows[i] = XCreateSimpleWindow(d, DefaultRootWindow(d), 500, 100 + 250 * i, 300, 200,
                                             0, 0, 0xffffff);
            XSelectInput(d, windows[i], KeyPressMask);
            XMapWindow(d, windows[i]);
        }
        const long pid = getpid();
        XChangeProperty(d, windows[0], XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
        std::minstd_rand random(static_cast<unsigned>(Now()));
        XRecordRange* range = XRecordAllocRange();
        range->device_events.first = range->device_events.last = KeyPress;
        XRecordClientSpec all = XRecordAllClients;
        const XRecordContext context = XRecordCreateContext(d, 0, &all, 1, &range, 1);
        XFree(range);
        XSync(d, False);
        Display* recorded = XOpenDisplay(nullptr);
        XRecordEnableContextAsync(
            recorded, context,
            [](XPointer pressed, XRecordInterceptData* data) {
                if (data->category == XRecordFromServer)
                    ++*reinterpret_cast<std::atomic<int>*>(pressed);
                XRecordFreeData(data);
            },
            reinterpret_cast<XPointer>(&pressed_));
        bool grabbed = false;
        while (!quit_) {
            XRecordProcessReplies(recorded);
            if (afterKeys_ >= 0 && pressed_ >= afterKeys_) afterKeys_ = -1, next_ = Now();
            const int asked = asked_;
            qint64 next = next_;
            const qint64 now = Now();
            if (hold_ > 0) {
                const bool hold = next >= 0 && now >= next && now < next + hold_;
                if (hold && !grabbed)
                    grabbed = XGrabKeyboard(d, windows[0], False, GrabModeAsync, GrabModeAsync,
                                            CurrentTime) == GrabSuccess;
                if (!hold && grabbed) XUngrabKeyboard(d, CurrentTime), grabbed = false;
            } else if (next >= 0 && now >= next) {
                Window back = 0;
                int revert = 0;
                XGetInputFocus(d, &back, &revert);
                XSetInputFocus(d, windows[random() % 2], RevertToParent, CurrentTime);
                XFlush(d);
                std::this_thread::sleep_for(std::chrono::microseconds(100 + random() % 400));
                XSetInputFocus(d, back, revert, CurrentTime);
                next_.compare_exchange_strong(next, now + 1 + random() % 4);
            }
            if (asked != answered_) XSync(d, False);
            for (XEvent event; XPending(d);)
                if (XNextEvent(d, &event), event.type == KeyPress) ++keys_;
            answered_ = asked;
            QThread::msleep(1);
        }
        XRecordDisableContext(d, context);
        XSync(d, False);
        XCloseDisplay(recorded);
        XCloseDisplay(d);
    }
    int (*previous_)(Display*, XErrorEvent*) = nullptr;
    std::atomic<bool> quit_{false};
    std::atomic<int> keys_{0}, asked_{0}, answered_{0}, hold_{0}, pressed_{0}, afterKeys_{-1};
    std::atomic<qint64> next_{-1};
    std::thread thread_{[this] { Run(); }};  // last: the members it uses come first
};

class OutsidePrograms : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Programs started detached become children of this process, not of the
        // system's first process, so that TearDown can reap them.
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        SetAppPath(Folder("program"));
        s.textpath = Folder("Résultats \"q\" 'a' +^%~(){} ü");
        s.WorkFile = "Miroir (8) +^%~{} é";
        s.WorkNum = 5, s.NZ = 2, s.MirDiam = 8, s.Roc = 96, s.CC = -1;
        s.ZoneRadius[1] = 0.4, s.ZoneRadius[2] = 0.8;
        s.ZoneResults[0] = {0, 0, 0.03};
        s.FigurePath = Folder("figure45");
        s.Sixtestspath = Folder("sixtests");
    }
    void TearDown() override {
        // Stand-ins still running are ended by the ids they wrote, and every
        // program started here is reaped (the tests adopt them, see SetUp).
        QList<pid_t> started;
        for (const QString& folder : pidFolders) {
            for (const QString& name : QDir(folder).entryList({"*.pid"}))
                started << Read(folder + "/" + name).toInt();
            for (const QString& line : Read(folder + "/started.txt").split('\n'))
                if (line.startsWith("pid ")) started << line.mid(4).toInt();
        }
        for (const pid_t pid : started) {
            if (pid <= 0) continue;
            kill(pid, SIGTERM);
            QElapsedTimer timer;
            timer.start();
            while (waitpid(pid, nullptr, WNOHANG) == 0 && timer.elapsed() < 3000)
                QThread::msleep(10);
        }
    }
    QString Folder(const QString& name) {
        QDir().mkpath(dir.filePath(name));
        return dir.filePath(name);
    }
    void Install(const QString& standin, const QString& folder, const QString& name) {
        ASSERT_TRUE(QFile::copy(standin, folder + "/" + name));
        pidFolders << folder;
    }
    QString SixTestsFolder() { return s.textpath + "/" + s.WorkFile + "/SixTests"; }
    // Waits for a file the stand-ins write.
    bool WaitFor(const QString& path, int ms = 15000) {
        QElapsedTimer timer;
        timer.start();
        while (!QFile::exists(path) && timer.elapsed() < ms) DoEvents();
        return QFile::exists(path);
    }
    // Starts a viewer stand-in in the folder with the files that ask more of it
    // (see the stand-in), its id in *pid, and waits until each is done.
    void StartViewer(const QString& folder, const QStringList& asked, qint64* pid) {
        Install(STANDIN_SIXTESTS, folder, "3vivuvuz.exe");
        for (const QString& file : asked) ASSERT_TRUE(WriteFileWhole(folder + "/" + file, ""));
        ASSERT_TRUE(StartProgram(folder + "/3vivuvuz.exe", folder, pid));
        for (const QString& file : asked) ASSERT_TRUE(WaitFor(folder + "/" + file + ".done"));
    }
    // Types the text and Enter into a new viewer stand-in in the folder; what it
    // received.
    QString TypeIntoViewer(const QString& folder, const QString& text, QString* error) {
        KeyboardWatch watch;
        qint64 pid = 0;
        StartViewer(folder, {}, &pid);
        if (!SendKeysToProcess(pid, {Keys::Text(text), Keys::Enter()}, true,
                               std::chrono::milliseconds(1500), watch, error))
            return QString();
        WaitFor(folder + "/viewed.txt", 5000);
        return Read(folder + "/viewed.txt");
    }

    // Types a path in two sends into viewer stand-ins, once undisturbed, then in
    // up to `runs` runs while `disturb` sets the thief off at a moment drawn from a
    // span a third longer than the undisturbed script, so that it strikes during
    // most runs and after some. The thief never gets a key, and each run either
    // ends in the viewer with every key or fails naming `reason` (the Enter then
    // never comes); both happen. The viewers are started with the `asked` files
    // (see the stand-in). Returns the number of whole runs.
    int TypeWhileDisturbed(int runs, std::chrono::milliseconds wait, const std::string& reason,
                           const std::function<void(FocusThief&, int, int, std::mt19937&)>& disturb,
                           const QStringList& asked = {}) {
        const QString first = "/Miroir +^%~", second = "(){} \"q\" 'a' é/test5.3d";
        FocusThief thief;
        const unsigned seed = std::random_device()();
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        auto run = [&](int number, int at) {
            const QString folder = Folder(QStringLiteral("run%1").arg(number));
            KeyboardWatch watch;
            qint64 pid = 0;
            StartViewer(folder, asked, &pid);
            WaitFor(folder + "/3vivuvuz.exe.pid");  // written just before its window shows
            QString error;
            QElapsedTimer timer;
            timer.start();
            if (at >= 0) disturb(thief, number, at, random);
            const bool done =
                SendKeysToProcess(pid, {Keys::Text(first)}, true, wait, watch, &error) &&
                SendKeysToProcess(pid, {Keys::Text(second), Keys::Enter()}, true, wait, watch,
                                  &error);
            const qint64 ms = timer.elapsed();
            EXPECT_EQ(thief.Stop(), 0) << "keys went to the other program's windows";
            if (done) WaitFor(folder + "/viewed.txt", 3000);
            EXPECT_EQ(Read(folder + "/viewed.txt").toStdString(),
                      done ? (first + second).toStdString() : "");
            if (!done) {
                EXPECT_THAT(error.toStdString(), ::testing::HasSubstr(reason));
            }
            kill(static_cast<pid_t>(pid), SIGTERM);  // reaped with the others in TearDown
            return done ? ms : -1;
        };
        const qint64 calm = run(0, -1);
        EXPECT_GT(calm, 0);
        if (calm <= 0) return 0;
        int whole = 0, failed = 0;
        QElapsedTimer budget;
        budget.start();
        for (int number = 1; number <= runs && budget.elapsed() < 60000; ++number)
            (run(number, static_cast<int>(random() % (calm * 4 / 3))) >= 0 ? whole : failed)++;
        std::cout << whole << " runs whole, " << failed << " failed; undisturbed " << calm
                  << " ms\n";
        EXPECT_GT(whole, 0);
        EXPECT_GT(failed, 0);
        return whole;
    }

    QTemporaryDir dir;
    TestState s;
    Host host;
    QStringList pidFolders;
};

TEST_F(OutsidePrograms, SaveDataStartsBothProgramsAndTheScriptMakesSixTestsWriteThe3dFile) {
    Install(STANDIN_RECORDER, s.FigurePath, "figure45.exe");
    Install(STANDIN_SIXTESTS, s.Sixtestspath, "sixtests.exe");
    Install(STANDIN_SIXTESTS, AppPath(), "3vivuvuz.exe");
    pidFolders << SixTestsFolder() << s.textpath + "/" + s.WorkFile + "/Figure";
    s.Savefigure = s.SaveSixtests = s.LaunchFigure = s.LaunchSixtests = s.Launch3d = true;

    SaveJob job = SaveJobOf(s, MakeTestRecord(s, false));
    EXPECT_TRUE(SaveData(s, job, host)) << host.programs.LastError().toStdString();

    EXPECT_EQ(host.messages, (QStringList{"Waiting for Figure to exit: Press OK to load Sixtests",
                                          "Launch 3D Mirror?: Press OK to Launch 3d Mirror!"}));
    // figure45.exe: started in its folder, without arguments.
    const QString figure = s.textpath + "/" + s.WorkFile + "/Figure";
    ASSERT_TRUE(WaitFor(figure + "/started.txt"));
    const QStringList started = Read(figure + "/started.txt").split('\n');
    EXPECT_EQ(started.value(0), "program " + figure + "/figure45.exe");
    EXPECT_EQ(started.value(1), "folder " + figure);
    EXPECT_FALSE(Read(figure + "/started.txt").contains("argument"));
    // sixtests.exe read the input file and wrote the 3-D file at the typed paths,
    // every character of them as it is.
    const QString file3d = SixTestsFolder() + "/test5.3d";
    ASSERT_TRUE(WaitFor(file3d)) << Read(SixTestsFolder() + "/standin.log").toStdString();
    const QString input = SixTestsFolder() + "/Test5.set";
    EXPECT_EQ(Read(file3d).toStdString(),
              ("3-D mirror from " + input + "\n" + Read(input)).toStdString());
    // The viewer was given the same path.
    ASSERT_TRUE(WaitFor(AppPath() + "/viewed.txt"));
    EXPECT_EQ(Read(AppPath() + "/viewed.txt").toStdString(), file3d.toStdString());
    EXPECT_EQ(s.WorkNum, 6);
}

// A program that shows no window gets no keys: they are not typed into whatever
// else has the focus, and the save fails with the writer's message.
TEST_F(OutsidePrograms, NoWindowOfTheStartedProgramMeansNothingIsTyped) {
    const QString witness = Folder("witness");
    Install(STANDIN_SIXTESTS, witness, "3vivuvuz.exe");
    KeyboardWatch watch;
    qint64 pid = 0;
    ASSERT_TRUE(StartProgram(witness + "/3vivuvuz.exe", witness, &pid));
    // The witness holds the focus before the save starts.
    ASSERT_TRUE(SendKeysToProcess(pid, {Keys::Text("w")}, true, std::chrono::seconds(15), watch));
    Install(STANDIN_RECORDER, s.Sixtestspath, "sixtests.exe");
    pidFolders << SixTestsFolder();
    s.SaveSixtests = s.LaunchSixtests = true;

    SaveJob job = SaveJobOf(s, MakeTestRecord(s, false));
    EXPECT_FALSE(SaveSixTestsFile(job, host, host.programs));

    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0].toStdString(),
              ("SHIT SHIT SHIT: Problem Saving Sixtests File as:\r\n" + SixTestsFolder() +
               "/Test5.set\r\nThe file was written, but the keys for sixtests.exe were not "
               "delivered: the program ended without showing a window")
                  .toStdString());
    EXPECT_TRUE(job.SaveFailed);
    EXPECT_TRUE(QFile::exists(SixTestsFolder() + "/started.txt"));
    // The witness took nothing but its own "w".
    ASSERT_TRUE(SendKeysToProcess(pid, {Keys::Enter()}, true, std::chrono::seconds(5), watch));
    ASSERT_TRUE(WaitFor(witness + "/viewed.txt"));
    EXPECT_EQ(Read(witness + "/viewed.txt"), "w");
}

TEST_F(OutsidePrograms, AProgramThatLivesWithoutAWindowFailsAfterTheWait) {
    const QString script = Folder("quiet") + "/quiet";
    ASSERT_TRUE(WriteFileWhole(script, "#!/bin/sh\necho $$ > quiet.pid\nexec sleep 30\n"));
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    pidFolders << Folder("quiet");
    KeyboardWatch watch;
    qint64 pid = 0;
    ASSERT_TRUE(StartProgram(script, Folder("quiet"), &pid));
    QElapsedTimer timer;
    timer.start();
    QString error;
    EXPECT_FALSE(SendKeysToProcess(pid, {Keys::Enter()}, true, std::chrono::milliseconds(800),
                                   watch, &error));
    EXPECT_GE(timer.elapsed(), 700);
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_FALSE(error.isEmpty());
}

// A path typed in two sends while the thief takes the focus for a moment every
// few milliseconds and gives it back: a key whose focus check and press are not
// one step for the server lands in the thief's window now and then.
TEST_F(OutsidePrograms, KeysNeverReachAWindowThatTakesTheFocusDuringTheScript) {
    TypeWhileDisturbed(40, std::chrono::seconds(5), "focus",
                       [](FocusThief& thief, int, int at, std::mt19937&) { thief.StealAfter(at); });
}

// The same while the viewer keeps a tooltip of its own on top and the thief
// grabs the keyboard, without the focus, as the typing starts or right after
// the third or the twentieth key press, for a moment (odd runs: the keys wait
// and go on) or for longer than the keys wait (they stop, naming the keyboard).
TEST_F(OutsidePrograms, KeysNeverReachAProgramThatHoldsTheKeyboard) {
    const int whole = TypeWhileDisturbed(
        6, std::chrono::milliseconds(1500), "another program holds the keyboard",
        [](FocusThief& thief, int run, int, std::mt19937&) {
            thief.GrabAfterKeys(std::array{0, 3, 20}[(run - 1) / 2], run % 2 ? 300 : 2500);
        },
        {"popup"});
    EXPECT_EQ(whole, 3);
}

// The started program's own grab on its own window lets every key through.
TEST_F(OutsidePrograms, TheProgramsOwnGrabLetsTheWholeScriptThrough) {
    const QString folder = Folder("grabbing");
    KeyboardWatch watch;  // from before the start, as the program starts do
    qint64 pid = 0;
    ASSERT_NO_FATAL_FAILURE(StartViewer(folder, {"grab"}, &pid));
    ASSERT_TRUE(KeyboardHeld());
    QString error;
    EXPECT_TRUE(SendKeysToProcess(pid, {Keys::Text("abc"), Keys::Enter()}, true,
                                  std::chrono::milliseconds(1500), watch, &error))
        << error.toStdString();
    ASSERT_TRUE(WaitFor(folder + "/viewed.txt", 3000));
    EXPECT_EQ(Read(folder + "/viewed.txt"), "abc");
}

// The close, learnt from this program's events as the termination signal's
// handler learns it, stops the keys at once: while they are typed (no key after
// it) and while they wait for the program's window.
TEST_F(OutsidePrograms, KeysStopTheMomentTheProgramCloses) {
    FocusThief counter;
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "typing" : "waiting for the window");
        const QString folder = Folder(shown ? "typing" : "quiet");
        if (shown) {
            Install(STANDIN_SIXTESTS, folder, "3vivuvuz.exe");
        } else {
            ASSERT_TRUE(WriteFileWhole(folder + "/3vivuvuz.exe",
                                       "#!/bin/sh\necho $$ > quiet.pid\nexec sleep 30\n"));
            QFile::setPermissions(folder + "/3vivuvuz.exe", QFile::ReadOwner | QFile::ExeOwner);
            pidFolders << folder;
        }
        KeyboardWatch watch;
        qint64 pid = 0;
        ASSERT_TRUE(StartProgram(folder + "/3vivuvuz.exe", folder, &pid));
        bool closing = false;
        const int pressedBefore = counter.Pressed();
        int pressedAtClose = -1;
        QElapsedTimer sinceClose;
        QTimer::singleShot(shown ? 1500 : 300, [&] {
            closing = true;
            QThread::msleep(300);  // the record of the keys so far is read meanwhile
            pressedAtClose = counter.Pressed();
            sinceClose.start();
        });
        QString error;
        EXPECT_FALSE(SendKeysToProcess(pid, {Keys::Text(QString(200, 'x'))}, true,
                                       std::chrono::seconds(20), watch, &error,
                                       [&] { return closing; }));
        EXPECT_LT(sinceClose.elapsed(), 300);
        EXPECT_THAT(error.toStdString(), ::testing::HasSubstr("closing"));
        QThread::msleep(300);
        EXPECT_EQ(counter.Pressed(), pressedAtClose) << "keys after the close";
        EXPECT_EQ(pressedAtClose > pressedBefore, shown);
    }
}

// The started program's grab, ended by the server when its window was hidden,
// then another client's XInput 2 grab of the keyboard: no key goes to that one.
TEST_F(OutsidePrograms, AGrabTheServerEndedIsNoLongerTheProgramsOwn) {
    const QString folder = Folder("dropped");
    KeyboardWatch watch;
    qint64 pid = 0;
    ASSERT_NO_FATAL_FAILURE(StartViewer(folder, {"grab-dropped"}, &pid));
    ASSERT_TRUE(Read(folder + "/standin.log").contains("grabbed"));
    ASSERT_FALSE(KeyboardHeld());

    Display* d = XOpenDisplay(nullptr);
    ASSERT_TRUE(d);
    int xi = 0, event = 0, error = 0, major = 2, minor = 0;
    ASSERT_TRUE(XQueryExtension(d, "XInputExtension", &xi, &event, &error));
    ASSERT_EQ(XIQueryVersion(d, &major, &minor), Success);
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 600, 0, 50, 50, 0, 0, 0);
    XMapWindow(d, w);
    XSync(d, False);
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_KeyPress);
    XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
    int keyboard = 0, devices = 0;
    XIDeviceInfo* info = XIQueryDevice(d, XIAllMasterDevices, &devices);
    for (int i = 0; i < devices; ++i)
        if (info[i].use == XIMasterKeyboard) keyboard = info[i].deviceid;
    XIFreeDeviceInfo(info);
    mask.deviceid = keyboard;
    ASSERT_EQ(
        XIGrabDevice(d, keyboard, w, CurrentTime, 0, GrabModeAsync, GrabModeAsync, False, &mask),
        Success);
    XSync(d, False);

    QString why;
    EXPECT_FALSE(SendKeysToProcess(pid, {Keys::Text("abc"), Keys::Enter()}, true,
                                   std::chrono::milliseconds(1500), watch, &why));
    EXPECT_THAT(why.toStdString(), ::testing::HasSubstr("holds the keyboard"));
    XSync(d, False);
    int taken = 0;
    for (XEvent e; XPending(d);)
        if (XNextEvent(d, &e), e.xcookie.type == GenericEvent && e.xcookie.extension == xi) ++taken;
    XCloseDisplay(d);
    EXPECT_EQ(taken, 0);
}

// Each save makes a new watch of the keyboard before the last one goes: X
// errors stay ignored after every start (Xlib's own handler ends the program),
// and the handler from before is back once the last watch ends.
TEST_F(OutsidePrograms, XErrorsStayIgnoredAfterEveryStart) {
    const auto current = [] {
        const XErrorHandler handler = XSetErrorHandler(nullptr);
        XSetErrorHandler(handler);
        return handler;
    };
    const XErrorHandler before = current();
    {
        DesktopPrograms programs;
        for (int start = 1; start <= 3; ++start) {
            EXPECT_FALSE(programs.Shell(Folder("none") + "/missing.exe", Folder("none"), {}));
            EXPECT_NE(current(), before) << "after start " << start;
        }
    }
    EXPECT_EQ(current(), before);
}

// A display without XTEST: no program is started that would be given keys, and
// the message says what is missing. This server then lacks RECORD too, whose
// watch can't tell who holds a grab: the program's own grab on another display
// stops the keys, and the message names DOSBox's key only for dosbox.
TEST_F(OutsidePrograms, ADisplayWithoutXtestOrRecordSaysWhatIsMissing) {
    const QByteArray shared = qgetenv("DISPLAY");
    PrivateDisplay lacking({"-extension", "XTEST"});
    lacking.SetUp();
    Install(STANDIN_RECORDER, s.Sixtestspath, "sixtests.exe");
    s.SaveSixtests = s.LaunchSixtests = true;
    SaveJob job = SaveJobOf(s, MakeTestRecord(s, false));
    EXPECT_FALSE(SaveSixTestsFile(job, host, host.programs));
    KeyboardWatch blind;
    lacking.TearDown();
    qputenv("DISPLAY", shared);
    EXPECT_EQ(host.messages.value(0).section("\r\n", 2).toStdString(),
              ("The file was written, but sixtests.exe could not be started: " + SixTestsFolder() +
               "/sixtests.exe was not started: the X11 display takes no typed keys: it lacks the "
               "XTEST extension, which typing into another program needs")
                  .toStdString());
    EXPECT_FALSE(QFile::exists(SixTestsFolder() + "/started.txt"));

    ASSERT_FALSE(blind.Watching());
    qint64 pid = 0;
    ASSERT_NO_FATAL_FAILURE(StartViewer(Folder("grabbing"), {"grab"}, &pid));
    QString error;
    EXPECT_FALSE(SendKeysToProcess(pid, {Keys::Text("abc")}, true, std::chrono::milliseconds(800),
                                   blind, &error));
    EXPECT_EQ(error.toStdString(),
              "a program holds the keyboard and this display does not say which: another "
              "program, or the started program itself; the remaining keys were not sent");
}

// Ctrl or Shift held down or Caps Lock on when the keys begin: the characters
// arrive unchanged, and the keyboard is as it was afterwards.
TEST_F(OutsidePrograms, WhatTheKeyboardHoldsIsSetAsideWhileTheKeysAreTyped) {
    const QString text = "/tmp/Ab c/Test1.SET";
    for (const KeySym held : {XK_Control_L, XK_Shift_L, XK_Caps_Lock}) {
        SCOPED_TRACE(XKeysymToString(held));
        const QString folder = Folder(XKeysymToString(held));
        Keyboard keyboard;
        held == XK_Caps_Lock ? keyboard.CapsLock() : keyboard.Hold(held, true);
        const auto before = keyboard.State();
        ASSERT_NE(before, std::make_pair(0, 0));
        QString error;
        EXPECT_EQ(TypeIntoViewer(folder, text, &error).toStdString(), text.toStdString())
            << error.toStdString();
        EXPECT_EQ(keyboard.State(), before);
    }
}

// Shift pressed while the keys are typed: they wait for it to go up, then go on
// unchanged; held on for longer than the wait, they stop and say so.
TEST_F(OutsidePrograms, AKeyHeldDownMeanwhileMakesTheKeysWaitOrStop) {
    const QString text = QString("abcdefghijklmnopqrstuvwxyz0123456789").repeated(4);
    for (const int holdMs : {400, 3000}) {
        SCOPED_TRACE(holdMs);
        const QString folder = Folder(QString::number(holdMs));
        std::thread user([&] {
            QElapsedTimer timer;
            for (timer.start();
                 !QFile::exists(folder + "/3vivuvuz.exe.pid") && timer.elapsed() < 5000;)
                QThread::msleep(5);
            QThread::msleep(500);  // the keys have begun
            Keyboard keyboard;
            keyboard.Hold(XK_Shift_L, true);
            QThread::msleep(holdMs);
            keyboard.Hold(XK_Shift_L, false);
        });
        QString error;
        const QString received = TypeIntoViewer(folder, text, &error);
        user.join();
        EXPECT_EQ(received.toStdString(), holdMs < 1500 ? text.toStdString() : "")
            << error.toStdString();
        if (holdMs > 1500) {
            EXPECT_EQ(error.toStdString(),
                      "on the keyboard Shift_L is held down, which would change the typed "
                      "characters; the remaining keys were not sent");
        }
    }
}

// A Windows program under wine given paths with letters beyond ASCII, with
// Caps Lock on and Ctrl held down: it opens the input file and writes the 3-D
// file.
TEST_F(OutsidePrograms, AWindowsProgramUnderWineGetsEveryLetterOfTheResultFolder) {
#ifndef STANDIN_SIXTESTS_WIN
    GTEST_SKIP() << "x86_64-w64-mingw32-gcc is not installed: there is no Windows stand-in";
#else
    if (QStandardPaths::findExecutable("wine").isEmpty()) GTEST_SKIP() << "wine is not installed";
    // wine's own prefix, made on its first start; no add-on installers.
    qputenv("WINEPREFIX", QFile::encodeName(Folder("wine")));
    qputenv("WINEDLLOVERRIDES", "mscoree,mshtml=");
    qputenv("WINEDEBUG", "-all");
    s.textpath = Folder("Résultats");
    s.WorkFile = "Miroir René äöü";
    Install(STANDIN_SIXTESTS_WIN, s.Sixtestspath, "sixtests.exe");
    s.SaveSixtests = s.LaunchSixtests = true;
    Keyboard keyboard;
    keyboard.CapsLock();
    keyboard.Hold(XK_Control_L, true);

    SaveJob job = SaveJobOf(s, MakeTestRecord(s, false));
    const bool saved = SaveSixTestsFile(job, host, host.programs);
    const QString error = host.programs.LastError(), log = SixTestsFolder() + "/standin.log";
    if (!saved && error.contains("ended without showing a window"))
        GTEST_SKIP() << "wine can't run here: " << error.toStdString();
    ASSERT_TRUE(saved) << error.toStdString() << "\n" << Read(log).toStdString();
    ASSERT_TRUE(WaitFor(SixTestsFolder() + "/test5.3d")) << Read(log).toStdString();
    const QString typed = "Z:" + SixTestsFolder().replace('/', '\\') + "\\";
    EXPECT_EQ(Read(log).toStdString(), ("open " + typed + "Test5.set\n3d " + typed +
                                        "test5.3d\nwritten " + typed + "test5.3d\n")
                                           .toStdString());
    EXPECT_EQ(Read(SixTestsFolder() + "/test5.3d"),
              "3-D mirror from " + typed + "Test5.set\n" + Read(SixTestsFolder() + "/Test5.set"));
    QProcess::execute("wineserver", {"-k"});  // the prefix's own server, before it goes
#endif
}

}  // namespace

bool KeyboardHeld() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    const Window hidden = XCreateWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, CopyFromParent,
                                        InputOnly, CopyFromParent, 0, nullptr);
    const bool held = XGrabKeyboard(d, hidden, False, GrabModeAsync, GrabModeAsync, CurrentTime) ==
                      AlreadyGrabbed;
    XCloseDisplay(d);
    return held;
}
