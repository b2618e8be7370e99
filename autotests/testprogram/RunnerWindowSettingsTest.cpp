// The runner window in-process, offscreen: the settings it keeps and those it cannot, where
// it opens and reports itself to be, its names for assistive tools, and the presenter's
// texts and buttons in their own controls.
#include "autotests/testprogram/RunnerViewCases.h"
#include "autotests/testprogram/RunnerWindowSupport.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QToolButton>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace calvaro::runnerwindowtest;

// Opens the FIFO for writing and closes it again, once, if the test has not ended within its
// patience: a reader that waits on the FIFO then goes on. Nothing when given no path.
class TWatchdog {
public:
    // Also the limit on the window's opening: one held up by the FIFO is let go no sooner than
    // this, so the test fails on the time taken instead of hanging.
    static constexpr int kPatienceMs = 5000;

    explicit TWatchdog(const QString& fifo) {
        if (fifo.isEmpty())
            return;
        // The thread gets its own copy of the encoded path but uses the members through this, so
        // the object must outlive it; the destructor sees to that.
        thread_ = std::thread([this, path = QFile::encodeName(fifo)] {
            std::unique_lock lock(mutex_);
            // Returns done_, so true means that the test ended in time. The predicate also covers
            // a notice given before the wait began and a wake-up without one.
            if (ended_.wait_for(lock, std::chrono::milliseconds(kPatienceMs),
                                [this] { return done_; }))
                return;
            // Without O_NONBLOCK this open would itself wait for a reader. With it, the call fails
            // when no one is reading, and there is no one to release.
            const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        });
    }
    ~TWatchdog() {
        // No thread was started for an empty path, and joining none would throw.
        if (!thread_.joinable())
            return;
        {
            // Set under the mutex, so the change cannot fall between the thread's look at done_
            // and its going to sleep, where the notice would be lost.
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        // The thread uses the mutex and the condition, so it must end before they are destroyed;
        // destroying a thread not yet joined would also end the program.
        thread_.join();
    }
    // The running thread holds a pointer to this object, so it can be neither copied nor moved.
    TWatchdog(const TWatchdog&) = delete;
    TWatchdog& operator=(const TWatchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    // Read and written only with mutex_ held.
    bool done_ = false;
    std::thread thread_;
};

// The tests reach the window from two sides: through its widgets, as a user does, and through
// IRunnerView, as the presenter does. Whatever concerns the settings is prepared on disk before a
// window is made and looked at again after it is closed.
class RunnerWindowSettingsTest : public QObject {
    Q_OBJECT

private:
    TWindowFixture fixture_;

private slots:
    void initTestCase() { QVERIFY(fixture_.IsValid()); }
    void init() { fixture_.Reset(); }

    // Qt Test runs the function of the same name without _data once for each row, with init before
    // each of them.
    void startsWithItsDefaultsAndSaysOnceWhenItsSettingsCannotBeKept_data() {
        QTest::addColumn<QString>("kind");
        // Each would crash, load garbage, write where it may not, or never open.
        QTest::newRow("a corrupt file") << "corrupt";
        QTest::newRow("a file of random bytes") << "random";
        QTest::newRow("a link to another file") << "link";
        QTest::newRow("a FIFO") << "fifo";
        QTest::newRow("a folder in the file's place") << "folder";
        QTest::newRow("a file in its folder's place") << "file-for-folder";
    }

    void startsWithItsDefaultsAndSaysOnceWhenItsSettingsCannotBeKept() {
        QFETCH(QString, kind);
        // A home of its own, so that the listing below covers all that the window could have left
        // there.
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString folder = home.filePath(QStringLiteral("Calvaro"));
        const QString path = folder + QStringLiteral("/CalvaroTests.conf");
        // What lies in the file's place, or where its link leads, and must stay as it is.
        QString kept = path;
        QByteArray contents;
        if (kind == QStringLiteral("corrupt") || kind == QStringLiteral("random") ||
            kind == QStringLiteral("link")) {
            QVERIFY(QDir().mkpath(folder));
            if (kind == QStringLiteral("corrupt")) {
                // Binary bytes and a section header left open.
                static const char kCorrupt[] =
                    "[Options]\nFailIfNoChecksExecuted=true\n[Window\x00\xff"
                    "\nSize=@Size(\xff\x01\n";
                // The length is given because the bytes include a zero; one is taken off for the
                // literal's terminator.
                contents = QByteArray(kCorrupt, sizeof kCorrupt - 1);
            } else if (kind == QStringLiteral("random")) {
                for (int i = 0; i < 4096; ++i)
                    contents.append(static_cast<char>(QRandomGenerator::global()->bounded(256)));
            } else {
                // Another user's file, which the runner never made.
                kept = home.filePath(QStringLiteral("someone-elses"));
                // Valid settings with the option on. The box must still be unchecked below, which
                // shows that the link was not followed even for reading.
                contents = "[Options]\nFailIfNoChecksExecuted=true\n";
                // The link is made before its target exists; the file opened next creates it.
                QVERIFY(QFile::link(kept, path));
            }
            QFile file(kept);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        } else if (kind == QStringLiteral("fifo")) {
            QVERIFY(QDir().mkpath(folder));
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QStringLiteral("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else {
            // An empty file under the folder's name, so the settings folder cannot be made.
            // contents stays empty and is not compared at the end.
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // Takes down path, size and whether it is a link for each entry, so a new, grown or
        // replaced file shows. QDir::System is needed for a FIFO to be listed, and QDir::Hidden
        // for names that start with a dot.
        const auto listing = [&home] {
            QStringList entries;
            QDirIterator it(home.path(),
                            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QFileInfo entry(it.next());
                entries << entry.filePath() + QStringLiteral(" ") + QString::number(entry.size()) +
                               (entry.isSymLink() ? QStringLiteral(" link") : QString());
            }
            entries.sort();
            return entries;
        };
        const QStringList before = listing();
        {
            // Should the window wait on a FIFO, a writer that comes and goes lets it on.
            TWatchdog watchdog(kind == QStringLiteral("fifo") ? path : QString());
            QElapsedTimer opening;
            opening.start();
            // Made directly, not by the fixture, because the settings path is the one prepared
            // above.
            TGUITestRunner window(path.toStdString());
            QVERIFY2(opening.elapsed() < TWatchdog::kPatienceMs,
                     "the window waited on its settings");
            window.show();
            // Two of the kinds hold a line that turns this option on, so an unchecked box means
            // that nothing was taken from them.
            QVERIFY(!Child<QCheckBox>(window, "failIfNoChecksBox")->isChecked());
            const QString status = Child<QLabel>(window, "statusLabel")->text();
            QVERIFY2(status.startsWith(QStringLiteral("Settings not saved: ")), qPrintable(status));
            // Named "Status", it tells what it says to assistive tools too.
            QCOMPARE(QAccessible::queryAccessibleInterface(Child<QLabel>(window, "statusLabel"))
                         ->text(QAccessible::Description),
                     status);
            // A full run must work without settings, and it must not replace the message in the
            // status label.
            CLICK_AND_WAIT_FOR_RUN(window, "runAllButton");
            QCOMPARE(Counts(window), QStringLiteral("Tests run: 9, Failures: 0, Errors: 0"));
            QCOMPARE(Child<QLabel>(window, "statusLabel")->text(), status);
            // Makes the settings differ from the defaults, so the window has something to save
            // when it closes.
            Child<QCheckBox>(window, "failIfNoChecksBox")->setChecked(true);
            window.close();
        }
        QCOMPARE(listing(), before);
        // Empty for the FIFO and the two folder kinds. Opening the FIFO for reading here would
        // wait for a writer.
        if (!contents.isEmpty()) {
            QFile file(kept);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), contents);
        }
    }

    void opensWithinTheScreenAtItsDefaultOrAnySavedSize_data() {
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("nothing saved") << QByteArray();
        QTest::newRow("too large") << QByteArray("[Window]\nWidth=100000\nHeight=100000\n");
        QTest::newRow("too large, as earlier runners wrote it")
            << QByteArray("[Window]\nSize=@Size(100000 100000)\n");
        QTest::newRow("off the screen")
            << QByteArray("[Window]\nX=-5000\nY=90000\nWidth=500\nHeight=400\n");
    }

    void opensWithinTheScreenAtItsDefaultOrAnySavedSize() {
        QFETCH(QByteArray, saved);
        // The row without saved settings makes no file at all, which is a first start.
        if (!saved.isEmpty()) {
            QFile file(QString::fromStdString(fixture_.SettingsPath()));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(saved);
        }
        auto window = fixture_.MakeWindow();
        const QRect available = window->screen()->availableGeometry();
        // The frame, title bar included, must lie within the area that panels leave free; checking
        // the window's inner size alone would miss a title bar off the screen.
        QVERIFY2(available.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                .arg(window->x())
                                .arg(window->y())
                                .arg(window->frameGeometry().width())
                                .arg(window->frameGeometry().height())
                                .arg(available.width())
                                .arg(available.height())));
        // Sizes and positions beyond the screen are valid settings: they are fitted to it, not
        // refused with a message.
        QCOMPARE(Child<QLabel>(*window, "statusLabel")->text(), QString());
    }

    void namesItsControlsAndReportsItselfAsAFrame() {
        auto window = fixture_.MakeWindow();
        QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window.get());
        QVERIFY(frame);
        QCOMPARE(frame->role(), QAccessible::Window); // a frame on the bus, not a filler
        QCOMPARE(frame->text(QAccessible::Name), QStringLiteral("CalvaroTests"));

        QLineEdit* filter = Child<QLineEdit>(*window, "filterEdit");
        // The line edit makes its clear button itself, so it is looked up by type. It shows only
        // an icon, and without a name an assistive tool would have nothing to read out.
        QToolButton* clear = filter->findChild<QToolButton*>();
        QVERIFY(clear);
        QCOMPARE(QAccessible::queryAccessibleInterface(clear)->text(QAccessible::Name),
                 QStringLiteral("Clear the filter"));
        QAccessibleInterface* status =
            QAccessible::queryAccessibleInterface(Child<QLabel>(*window, "statusLabel"));
        QCOMPARE(status->text(QAccessible::Name), QStringLiteral("Status"));
    }

    void saysNothingWhenItsSettingsCanBeKept() {
        auto window = fixture_.MakeWindow();
        QCOMPARE(Child<QLabel>(*window, "statusLabel")->text(), QString());
    }

    void showsEachTextAndButtonOfThePresenterInItsOwnControl() {
        auto window = fixture_.MakeWindow();
        // Calls go through the interface, as the presenter's do.
        calvaro::runner::IRunnerView& view = *window;
        for (const auto& c : calvaro::viewcases::kTextCases) {
            view.SetText(c.text, calvaro::viewcases::kTwoLines);
            QWidget* control = Child<QWidget>(*window, c.control);
            // The message has a text view and the other texts have labels; qobject_cast gives null
            // for the wrong type, which picks the branch.
            const QString shown = qobject_cast<QPlainTextEdit*>(control)
                                      ? qobject_cast<QPlainTextEdit*>(control)->toPlainText()
                                      : qobject_cast<QLabel*>(control)->text();
            QCOMPARE(shown, QString::fromLatin1(calvaro::viewcases::kTwoLines));
            // All cases use the same text, so it is cleared: a control can then show it only
            // because its own case put it there.
            view.SetText(c.text, "");
        }
        for (const auto& c : calvaro::viewcases::kButtonCases) {
            // Both states are tried, as a button that ignored the call would still match one of
            // them.
            for (const bool enabled : {true, false}) {
                view.SetEnabled(c.button, enabled);
                QCOMPARE(Child<QPushButton>(*window, c.control)->isEnabled(), enabled);
            }
        }
    }

    void reportsThePlaceItWasPutAtAndWhereItGoesBackTo() {
        auto window = fixture_.MakeWindow();
        calvaro::runner::IRunnerView& view = *window;
        using calvaro::viewcases::kPlacedAt;
        using calvaro::viewcases::kPlacedSize;
        view.SetPlace(kPlacedSize, kPlacedAt);
        const calvaro::runner::TWindowPlace place = view.Place();
        // As rectangles, position and size are compared at once: 50, 60, 600 and 400.
        QCOMPARE(QRect(place.shown.position.x, place.shown.position.y, place.shown.size.width,
                       place.shown.size.height),
                 QRect(kPlacedAt.x, kPlacedAt.y, kPlacedSize.width, kPlacedSize.height));
        QVERIFY(!place.maximised && !place.minimised);
        window->showMaximized();
        // A window system may maximise a window only after the call has returned, so the state is
        // polled.
        QTRY_VERIFY_WITH_TIMEOUT(view.Place().maximised, 5000);
        // While the window is maximised, normal must still tell the place it had before, since
        // that is where it goes back to.
        const calvaro::runner::TClientArea normal = view.Place().normal;
        QCOMPARE(QRect(normal.position.x, normal.position.y, normal.size.width, normal.size.height),
                 QRect(kPlacedAt.x, kPlacedAt.y, kPlacedSize.width, kPlacedSize.height));
    }

    void keepsItsOptionCheckBoxesAndSizeBetweenRuns() {
        {
            // The inner block closes and destroys this window before the next one is made, so the
            // second can know the changes only from the settings.
            auto window = fixture_.MakeWindow();
            Child<QCheckBox>(*window, "failIfNoChecksBox")->setChecked(true);
            Child<QTreeWidget>(*window, "testTree")
                ->topLevelItem(1)
                ->child(2)
                ->setCheckState(0, Qt::Unchecked);
            window->resize(700, 480);
            window->move(30, 40);
            window->close();
        }
        auto window = fixture_.MakeWindow();
        QVERIFY(Child<QCheckBox>(*window, "failIfNoChecksBox")->isChecked());
        QTreeWidget* tree = Child<QTreeWidget>(*window, "testTree");
        QCOMPARE(tree->topLevelItem(1)->child(2)->checkState(0), Qt::Unchecked);
        // The neighbour is still checked, so the test was found again by its name and not the
        // whole suite unchecked.
        QCOMPARE(tree->topLevelItem(1)->child(1)->checkState(0), Qt::Checked);
        // Four of the suite's five tests are checked, which leaves the suite itself partly
        // checked.
        QCOMPARE(tree->topLevelItem(1)->checkState(0), Qt::PartiallyChecked);
        QCOMPARE(window->size(), QSize(700, 480));
        // pos counts from the window's frame while size leaves the frame out, so a frame added or
        // lost between saving and opening would show in one of the two.
        QCOMPARE(window->pos(), QPoint(30, 40));
    }
};

int main(int argc, char** argv) {
    return RunWindowTest<RunnerWindowSettingsTest>(argc, argv);
}
#include "RunnerWindowSettingsTest.moc"
