// Qt's own texts follow the program's language: the standard buttons of a
// question and the context menu of a text box, in Spanish from Qt's
// translations and back in English; without the translations the program
// goes on in English.
#include "language/ui/traducciones_qt.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <memory>

#include "support/temp_folder.h"

namespace {

struct Textos {
    QString si, no, cancelar, pegar;
};

Textos TextosDeQt() {
    QMessageBox pregunta(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QLineEdit caja;
    std::unique_ptr<QMenu> menu(caja.createStandardContextMenu());
    QString pegar;
    // The menu's paste entry: the one with the paste key after its text.
    const QString teclaPegar = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* accion : menu->actions())
        if (accion->text().section('\t', 1) == teclaPegar) pegar = accion->text().section('\t', 0, 0);
    return {pregunta.button(QMessageBox::Yes)->text(), pregunta.button(QMessageBox::No)->text(),
            pregunta.button(QMessageBox::Cancel)->text(), pegar};
}

class TraduccionesQtTest : public ::testing::Test {
protected:
    void TearDown() override { CargaTraduccionesQt(0); }
};

TEST_F(TraduccionesQtTest, SpanishAndBackToEnglish) {
    ASSERT_TRUE(CargaTraduccionesQt(1));
    Textos t = TextosDeQt();
    EXPECT_EQ(t.si, QString::fromUtf8("&Sí"));
    EXPECT_EQ(t.no, "&No");
    EXPECT_EQ(t.cancelar, "Cancelar");
    EXPECT_EQ(t.pegar, "&Pegar");

    EXPECT_TRUE(CargaTraduccionesQt(0));
    t = TextosDeQt();
    EXPECT_EQ(t.si, "&Yes");
    EXPECT_EQ(t.cancelar, "Cancel");
    EXPECT_EQ(t.pegar, "&Paste");
}

TEST_F(TraduccionesQtTest, WithoutTranslationsTheButtonsStayEnglish) {
    testing_support::TempFolder vacia;
    EXPECT_FALSE(CargaTraduccionesQt(1, QString::fromStdString(vacia.path())));
    EXPECT_EQ(TextosDeQt().si, "&Yes");
    EXPECT_FALSE(CargaTraduccionesQt(7));  // a language Qt has no translation for here
    EXPECT_EQ(TextosDeQt().pegar, "&Paste");
}

}  // namespace
