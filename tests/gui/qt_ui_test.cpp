/*
 * Tests QtUi's message boxes and its pointer override. Each message test first schedules a
 * zero-delay timer and then makes the blocking message call. The timer fires inside the modal
 * box's event loop, finds the box as the active modal widget, records or checks it, and clicks a
 * button so that the call returns. Parameterised suites cover the mapping from pressed button to
 * answer, texts taller than the screen that must stay on it with a detail area, and fitting texts
 * shown whole without one.
 */
#include "platform/ui/qt_ui.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

namespace {

// Presses the button of the next modal message box that has the given role,
// once the box is up; records the box's title, text and icon.
struct BoxAnswerer {
    // The button pressed must be one the box offers, or button(press) finds nothing to click.
    QMessageBox::StandardButton press = QMessageBox::Ok;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;

    void arm() {
        // A zero-delay single shot runs once an event loop spins, which is the box's own modal
        // loop. So arm must be called before the message call, and an ASSERT here only ends the
        // lambda.
        QTimer::singleShot(0, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->button(press)->click();
        });
    }
};

// One case: the buttons offered, the button pressed and the answer message must return.
struct AnswerCase {
    ui::Buttons buttons;
    QMessageBox::StandardButton press = QMessageBox::Ok;
    ui::Answer expected;
};

class QtUiMessage : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(QtUiMessage, ReturnsTheButtonPressed) {
    ui::QtUi qtUi;
    BoxAnswerer answerer;
    answerer.press = GetParam().press;
    answerer.arm();
    // Title and text contain non-ASCII characters, so comparing with fromUtf8 checks that the
    // UTF-8 bytes arrive as the same characters.
    EXPECT_EQ(qtUi.message("¿Guardar cambios?", GetParam().buttons, ui::Icon::Question, "Título"),
              GetParam().expected);
    EXPECT_EQ(answerer.title, QString::fromUtf8("Título"));
    EXPECT_EQ(answerer.text, QString::fromUtf8("¿Guardar cambios?"));
    EXPECT_EQ(answerer.icon, QMessageBox::Question);
}

// Every case presses a button its Buttons value offers; YesNoCancel is run with both Yes and
// Cancel.
INSTANTIATE_TEST_SUITE_P(
    Buttons, QtUiMessage,
    ::testing::Values(AnswerCase{ui::Buttons::Ok, QMessageBox::Ok, ui::Answer::Ok},
                      AnswerCase{ui::Buttons::YesNo, QMessageBox::No, ui::Answer::No},
                      AnswerCase{ui::Buttons::YesNoCancel, QMessageBox::Yes, ui::Answer::Yes},
                      AnswerCase{ui::Buttons::YesNoCancel, QMessageBox::Cancel, ui::Answer::Cancel},
                      AnswerCase{ui::Buttons::RetryCancel, QMessageBox::Retry, ui::Answer::Retry},
                      AnswerCase{ui::Buttons::OkCancel, QMessageBox::Cancel, ui::Answer::Cancel}));

// Formats a failing rectangle, e.g. QRect(0, 24, 800, 600) gives "800x600 at 0,24".
std::string Describe(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) +
           "," + std::to_string(r.y());
}

// Whether a widget lies wholly inside a rectangle of the screen.
bool Inside(const QRect& area, const QWidget* widget) {
    // The widget's top-left is mapped to global coordinates and sized by the widget, so
    // containment means every edge is on the area.
    return area.contains(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
}

// A text far taller than the screen (many lines, one long paragraph, one
// word longer than any line): the box, its detail area open or not, keeps
// within the screen's available area with its button inside it, and the
// whole text stays readable in the detail area.
struct LongText {
    const char* name;
    std::string (*make)();
};

// Makes gtest print a case by its name instead of dumping the struct with its function pointer.
void PrintTo(const LongText& t, std::ostream* os) {
    *os << t.name;
}

class QtUiLongMessage : public ::testing::TestWithParam<LongText> {};

TEST_P(QtUiLongMessage, KeepsTheBoxAndItsButtonOnTheScreen) {
    const std::string text = GetParam().make();
    // The available geometry leaves out space the desktop reserves; an empty one means there is no
    // screen to check against.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_FALSE(screen.isEmpty());
    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        // Closed whatever the checks find, so that a failure cannot hang the run.
        struct Closes {
            QAbstractButton* ok;
            ~Closes() { ok->click(); }
        } closes{ok};
        // frameGeometry includes the window frame, so the decorated box must fit, not just its
        // contents.
        EXPECT_TRUE(screen.contains(box->frameGeometry())) << Describe(box->frameGeometry());
        EXPECT_TRUE(Inside(screen, ok));
        // The detail area holds the whole text, with each CRLF turned into a single LF.
        EXPECT_EQ(box->detailedText(),
                  QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // A word too long for a line may be given break opportunities.
        EXPECT_TRUE(box->text().remove(QChar(0x200B)).startsWith(QString::fromStdString(text.substr(0, 30))));
        // The details toggle is the box's ActionRole button; the test fails if there is none.
        QAbstractButton* details = nullptr;
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == QMessageBox::ActionRole) details = button;
        ASSERT_NE(details, nullptr);
        details->click();
        // Lets the box relayout after the detail area opens, before its geometry is measured
        // again.
        QApplication::processEvents();
        EXPECT_TRUE(screen.contains(box->frameGeometry())) << Describe(box->frameGeometry());
        EXPECT_TRUE(Inside(screen, ok));
        checked = true;
    });
    ui::QtUi qtUi;
    EXPECT_EQ(qtUi.message(text, ui::Buttons::Ok, ui::Icon::Exclamation, "Title"), ui::Answer::Ok);
    // Set only at the lambda's end, so it proves the timer ran while the box was up and every
    // check was reached.
    EXPECT_TRUE(checked);
}

INSTANTIATE_TEST_SUITE_P(Texts, QtUiLongMessage,
                         ::testing::Values(LongText{"ManyLines",
                                                    [] {
                                                        std::string text = "These rows are damaged:";
                                                        // 500 CRLF-separated rows, such as "row 7,
                                                        // Identificador 7", under one heading line.
                                                        for (int i = 1; i <= 500; ++i)
                                                            text += "\r\nrow " + std::to_string(i) +
                                                                    ", Identificador " + std::to_string(i);
                                                        return text;
                                                    }},
                                           LongText{"OneParagraph",
                                                    [] {
                                                        std::string text;
                                                        for (int i = 1; i <= 3000; ++i)
                                                            text += "word" + std::to_string(i) + " ";
                                                        return text;
                                                    }},
                                           LongText{"OneLongWord", [] { return std::string(60000, 'W'); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A text that fits is shown whole, with no detail area and no button for
// one: also a question that names a file by a long path, whose path the box
// only gets break opportunities in.
struct FittingText {
    const char* name;
    std::string text;
    ui::Buttons buttons;
};

void PrintTo(const FittingText& t, std::ostream* os) {
    *os << t.name;
}

class QtUiFittingMessage : public ::testing::TestWithParam<FittingText> {};

TEST_P(QtUiFittingMessage, IsShownWholeWithoutADetailArea) {
    const FittingText& c = GetParam();
    // Both start at values a box never shown would leave failing: "unset" is not empty, and true
    // means a detail button.
    QString shown, details = QStringLiteral("unset");
    bool detailButton = true;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        details = box->detailedText();
        detailButton = false;
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == QMessageBox::ActionRole) detailButton = true;
        // Cancel closes the YesNoCancel case and Ok the rest, so the box always ends.
        QAbstractButton* cancel = box->button(QMessageBox::Cancel);
        (cancel ? cancel : box->button(QMessageBox::Ok))->click();
    });
    ui::QtUi qtUi;
    qtUi.message(c.text, c.buttons, ui::Icon::Question, "Title");
    // The shown text must equal the given text exactly once zero-width spaces are removed,
    // including FewRows' CRLF line ends.
    EXPECT_EQ(shown.remove(QChar(0x200B)).toStdString(), c.text);
    EXPECT_TRUE(details.isEmpty()) << details.toStdString();
    EXPECT_FALSE(detailButton);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, QtUiFittingMessage,
    ::testing::Values(FittingText{"FewRows",
                                  "These rows are damaged:\r\nrow 1\r\nrow 2\r\nrow 3\r\nrow 4\r\nrow 5",
                                  ui::Buttons::Ok},
                      FittingText{"QuestionNamingALongPath",
                                  "Do you want to receive the relay settings into the open configuration "
                                  "/home/engineer/substations/north-yard/bay-07/relay-settings-archive/2026/"
                                  "QZ-DEMO-FULL01-feeder-seven-final-revision.CNF? The settings it holds now "
                                  "are replaced.",
                                  ui::Buttons::YesNoCancel}),
    [](const auto& info) { return std::string(info.param.name); });

// An hourglass pushes a WaitCursor override. Default must leave no override at all, not just
// restore one level.
TEST(QtUi, PointerOverrideIsUndoneByDefault) {
    ui::QtUi qtUi;
    qtUi.setPointer(ui::Pointer::Hourglass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    qtUi.setPointer(ui::Pointer::Default);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
