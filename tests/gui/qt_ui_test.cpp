#include "platform/ui/qt_ui.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {

// Presses the button of the next modal message box that has the given role,
// once the box is up; records the box's title, text and icon.
struct BoxAnswerer {
    QMessageBox::StandardButton press = QMessageBox::Ok;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;

    void arm() {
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
    EXPECT_EQ(qtUi.message("¿Guardar cambios?", GetParam().buttons, ui::Icon::Question, "Título"),
              GetParam().expected);
    EXPECT_EQ(answerer.title, QString::fromUtf8("Título"));
    EXPECT_EQ(answerer.text, QString::fromUtf8("¿Guardar cambios?"));
    EXPECT_EQ(answerer.icon, QMessageBox::Question);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, QtUiMessage,
    ::testing::Values(AnswerCase{ui::Buttons::Ok, QMessageBox::Ok, ui::Answer::Ok},
                      AnswerCase{ui::Buttons::YesNo, QMessageBox::No, ui::Answer::No},
                      AnswerCase{ui::Buttons::YesNoCancel, QMessageBox::Yes, ui::Answer::Yes},
                      AnswerCase{ui::Buttons::YesNoCancel, QMessageBox::Cancel, ui::Answer::Cancel},
                      AnswerCase{ui::Buttons::RetryCancel, QMessageBox::Retry, ui::Answer::Retry},
                      AnswerCase{ui::Buttons::OkCancel, QMessageBox::Cancel, ui::Answer::Cancel}));

TEST(QtUi, PointerOverrideIsUndoneByDefault) {
    ui::QtUi qtUi;
    qtUi.setPointer(ui::Pointer::Hourglass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    qtUi.setPointer(ui::Pointer::Default);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
