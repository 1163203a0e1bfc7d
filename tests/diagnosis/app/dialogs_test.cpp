// The Qt dialogs: captions, icons and buttons as the user sees them, and
// the translation of file filters.

#include "application_setup.h"
#include "file_filter.h"
#include "qt_dialogs.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace diag {
namespace {

// One row of the table below: a filter of captions and patterns separated by bars, and the text
// expected for Qt's file dialogs.
struct FilterCase {
    const char* given;
    const char* expected;
};

TEST(FileFilterTest, TranslatesToQtsForm)
{
    // In the first row the caption already ends in its pattern, which is not added twice, and
    // "*.*" becomes "*" because in Qt the former matches only names with a dot. In the second row
    // "Text" has no pattern of its own, so "*.txt;*.log" is appended in brackets with a space for
    // the semicolon.
    const FilterCase cases[] = {
        {"Set up files (*.s_u)|*.s_u|All files (*.*)|*.*", "Set up files (*.s_u);;All files (*)"},
        {"Text|*.txt;*.log", "Text (*.txt *.log)"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(QtFileFilter(QString::fromLatin1(c.given)), c.expected) << c.given;
}

// Runs `inspect` on the modal dialog that `show` opens, which must close it.
void WithModal(const std::function<void()>& show, const std::function<void(QWidget*)>& inspect)
{
    bool seen = false;
    // Local on purpose: show() blocks while the dialog is open, so the timer lives long enough,
    // and it ends with this call and cannot reach a later test's dialog.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Null until the dialog is up, in which case the next tick tries again.
        if (QWidget* w = QApplication::activeModalWidget()) {
            // Stopped first, because `inspect` may process events while it types or clicks, and a
            // further tick would inspect the dialog a second time.
            poll.stop();
            seen = true;
            inspect(w);
        }
    });
    poll.start();
    // Returns only once `inspect` has closed the dialog; results that `show` assigns can be read
    // after WithModal().
    show();
    // Fails when `show` came back without opening a modal dialog, in which case none of the checks
    // in `inspect` ran.
    EXPECT_TRUE(seen);
}

// A table row holds the call itself as a function, so one loop can check methods with different
// names.
struct BoxCase {
    const char* name;
    std::function<void(QtDialogs&)> show;
    const char* caption;
    QMessageBox::Icon icon;
};

TEST(QtDialogsTest, MessageBoxesHaveTheirCaptionsAndIcons)
{
    // Message and Failure share their caption and differ only in the icon, so both columns are
    // needed to tell the four boxes apart.
    const BoxCase cases[] = {
        {"Error", [](QtDialogs& d) { d.Error("e"); }, "Error", QMessageBox::Critical},
        {"Message", [](QtDialogs& d) { d.Message("m"); }, "Diagnostics for Hexor", QMessageBox::NoIcon},
        {"Failure", [](QtDialogs& d) { d.Failure("f"); }, "Diagnostics for Hexor", QMessageBox::Critical},
        {"About", [](QtDialogs& d) { d.About("a"); }, "Information", QMessageBox::Information},
    };
    QtDialogs dialogs;
    for (const auto& c : cases) {
        WithModal([&] { c.show(dialogs); },
                  [&](QWidget* w) {
                      auto* box = qobject_cast<QMessageBox*>(w);
                      ASSERT_NE(box, nullptr) << c.name;
                      EXPECT_EQ(box->windowTitle(), c.caption) << c.name;
                      EXPECT_EQ(box->icon(), c.icon) << c.name;
                      // Equality, not a test for one flag: a box with any further standard button
                      // fails.
                      EXPECT_EQ(box->standardButtons(), QMessageBox::Ok) << c.name;
                      // Clicking closes the box and lets the blocked call in `show` return.
                      box->button(QMessageBox::Ok)->click();
                  });
    }
}

// A display name of the application would be appended to every window
// title on X11; the program sets none, so it keeps following the
// application's name.
TEST(ApplicationSetupTest, LeavesTheDisplayNameUnset)
{
    // Kept so that it can be put back at the end; the name belongs to the application object and
    // would otherwise stay changed for later tests.
    const QString name = QCoreApplication::applicationName();
    EXPECT_EQ(name.toStdString(), "Diagnosis");
    QCoreApplication::setApplicationName(QStringLiteral("renamed"));
    // Qt falls back to the application name while no display name is set. Had the set-up set one,
    // "Diagnosis" for example, it would still be returned here after the renaming.
    EXPECT_EQ(QGuiApplication::applicationDisplayName().toStdString(), "renamed");
    QCoreApplication::setApplicationName(name);
}

TEST(QtDialogsTest, ConfirmAsksYesOrNo)
{
    QtDialogs dialogs;
    for (const auto button : {QMessageBox::Yes, QMessageBox::No}) {
        // Starts as the opposite of the expected result, false for Yes and true for No, so an
        // answer that is never assigned fails the comparison below.
        bool answer = button == QMessageBox::No;
        WithModal([&] { answer = dialogs.Confirm("Set?"); },
                  [&](QWidget* w) {
                      auto* box = qobject_cast<QMessageBox*>(w);
                      ASSERT_NE(box, nullptr);
                      EXPECT_EQ(box->windowTitle(), "Confirm");
                      EXPECT_EQ(box->icon(), QMessageBox::Question);
                      EXPECT_EQ(box->text(), "Set?");
                      // Both buttons must be there in either round, whichever one is clicked.
                      EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
                      box->button(button)->click();
                  });
        EXPECT_EQ(answer, button == QMessageBox::Yes);
    }
}

TEST(QtDialogsTest, InputBoxLimitsLengthAndTellsCancelApart)
{
    QtDialogs dialogs;
    std::optional<QString> answer;
    WithModal([&] { answer = dialogs.Input("Input Box", "Set a name to this setup", "x", 255); },
              [&](QWidget* w) {
                  auto* box = qobject_cast<QInputDialog*>(w);
                  ASSERT_NE(box, nullptr);
                  EXPECT_EQ(box->windowTitle(), "Input Box");
                  EXPECT_EQ(box->labelText(), "Set a name to this setup");
                  auto* edit = box->findChild<QLineEdit*>();
                  ASSERT_NE(edit, nullptr);
                  EXPECT_EQ(edit->maxLength(), 255);
                  EXPECT_EQ(edit->text(), "x");
                  // Replaces the initial "x", so the result below shows that the edited text is
                  // returned and not the one passed in.
                  box->setTextValue("named");
                  box->accept();
              });
    EXPECT_EQ(answer, QString("named"));
    // Typing or pasting past the limit cuts the text, and the box says so.
    WithModal([&] { answer = dialogs.Input("Vehicle", "The vehicle:", "", 5); },
              [&](QWidget* w) {
                  auto* box = qobject_cast<QInputDialog*>(w);
                  ASSERT_NE(box, nullptr);
                  auto* edit = box->findChild<QLineEdit*>();
                  ASSERT_NE(edit, nullptr);
                  // Sent as key presses, so the text passes through the edit's length limit as a
                  // user's typing does. Four characters stay below the limit of 5.
                  QTest::keyClicks(edit, QStringLiteral("1234"));
                  EXPECT_EQ(box->labelText(), "The vehicle:");  // nothing cut yet
                  // The "5" still fits and fills the box; the "6" is the one cut, and that adds
                  // the second line to the label.
                  QTest::keyClicks(edit, QStringLiteral("56"));
                  EXPECT_EQ(edit->text(), "12345");
                  EXPECT_EQ(box->labelText(), "The vehicle:\nThe box takes at most 5 characters; the rest was cut.");
                  box->accept();
              });
    EXPECT_EQ(answer, QString("12345"));
    WithModal([&] { answer = dialogs.Input("c", "p", "", 0); }, [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    // `answer` still held "12345" from the box before, so cancelling must replace it with no
    // value. That keeps a cancel distinct from accepting an empty text.
    EXPECT_FALSE(answer.has_value());
}

// The vehicle dialog: the vehicle and its fleet, each limited, as typed.
TEST(QtDialogsTest, VehicleDialogTakesTheVehicleAndItsFleet)
{
    QtDialogs dialogs;
    VehicleDialogRequest request;
    request.caption = "Vehicle";
    request.vehiclePrompt = "The vehicle:";
    request.fleetPrompt = "Its fleet:";
    request.initial = {"Van 12", "North Fleet"};
    // One limit for both fields; the checks below read it back from each edit.
    request.maxLength = 64;
    std::optional<VehicleNames> answer;
    WithModal([&] { answer = dialogs.Vehicle(request); },
              [&](QWidget* w) {
                  auto* dialog = qobject_cast<QDialog*>(w);
                  ASSERT_NE(dialog, nullptr);
                  EXPECT_EQ(dialog->windowTitle(), "Vehicle");
                  // The edits are found by object name, so renaming them in the dialog breaks this
                  // test.
                  auto* vehicle = dialog->findChild<QLineEdit*>("EdtVehicle");
                  auto* fleet = dialog->findChild<QLineEdit*>("EdtFleet");
                  ASSERT_NE(vehicle, nullptr);
                  ASSERT_NE(fleet, nullptr);
                  EXPECT_EQ(vehicle->text(), "Van 12");
                  EXPECT_EQ(fleet->text(), "North Fleet");
                  EXPECT_EQ(vehicle->maxLength(), 64);
                  EXPECT_EQ(fleet->maxLength(), 64);
                  // Only the fleet is changed. The vehicle must come back as it was given, which
                  // also shows that the two fields are not swapped.
                  fleet->setText("South Fleet");
                  dialog->accept();
              });
    // Asserted rather than expected, since the next lines read through the optional.
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->vehicle, "Van 12");
    EXPECT_EQ(answer->fleet, "South Fleet");
    // The same request again, now cancelled: the names accepted above must not remain in `answer`.
    WithModal([&] { answer = dialogs.Vehicle(request); }, [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_FALSE(answer.has_value());
}

}  // namespace
}  // namespace diag
