// The program's own pictures: made when first asked for, they must give the
// same pictures as icons made whole at once.
#include "shell/ui/dibujos.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QStyle>

#include <ostream>
#include <utility>

namespace {

// The program icon as it is made whole: every size drawn at once.
QIcon IconoProgramaEntero() {
    QIcon icono;
    for (int lado : {16, 24, 32, 48, 64, 128}) icono.addPixmap(PixmapPrograma(lado));
    return icono;
}

struct Pedido {
    int lado;
    QIcon::Mode modo;
};

void PrintTo(const Pedido& pedido, std::ostream* out) {
    *out << pedido.lado << " px, mode " << static_cast<int>(pedido.modo);
}

class IconoProgramaTest : public ::testing::TestWithParam<Pedido> {};

// Sizes drawn, sizes between two drawn ones, and sizes beyond the largest.
TEST_P(IconoProgramaTest, EveryRequestGetsThePictureOfTheWholeIcon) {
    const QSize tamano(GetParam().lado, GetParam().lado);
    const QImage diferido = IconoPrograma().pixmap(tamano, GetParam().modo).toImage();
    const QImage entero = IconoProgramaEntero().pixmap(tamano, GetParam().modo).toImage();
    ASSERT_FALSE(diferido.isNull());
    EXPECT_EQ(diferido.size(), entero.size());
    EXPECT_TRUE(diferido == entero);
}

INSTANTIATE_TEST_SUITE_P(Dibujos, IconoProgramaTest,
                         ::testing::Values(Pedido{16, QIcon::Normal}, Pedido{20, QIcon::Normal},
                                           Pedido{24, QIcon::Normal}, Pedido{40, QIcon::Normal},
                                           Pedido{128, QIcon::Normal}, Pedido{200, QIcon::Normal},
                                           Pedido{12, QIcon::Normal}, Pedido{32, QIcon::Disabled}));

TEST(Dibujos, ProgramIconListsEverySizeItDraws) {
    const QIcon icono = IconoPrograma();
    EXPECT_FALSE(icono.isNull());
    EXPECT_EQ(icono.availableSizes(), IconoProgramaEntero().availableSizes());
    EXPECT_EQ(icono.availableSizes().size(), 6);
    // A copy made before any picture is drawn draws its own.
    const QIcon copia = icono;
    EXPECT_TRUE(copia.pixmap(48).toImage() == PixmapPrograma(48).toImage());
}

// The style's pictures come from the style as before; the two drawn ones
// are there at the toolbar's size.
TEST(Dibujos, ToolbarPicturesAreTheStylesAndOurOwn) {
    QStyle* estilo = QApplication::style();
    const std::pair<const char*, QStyle::StandardPixmap> delEstilo[] = {
        {"btnNuevo", QStyle::SP_FileIcon},          {"btnAbrir", QStyle::SP_DialogOpenButton},
        {"btnGuardar", QStyle::SP_DialogSaveButton}, {"btnReleOnOff", QStyle::SP_DriveNetIcon},
        {"btnEnviarAjustes", QStyle::SP_ArrowUp},   {"btnRecibirAjustes", QStyle::SP_ArrowDown},
    };
    for (const auto& [clave, estandar] : delEstilo) {
        const QIcon icono = IconoBoton(clave, estilo);
        EXPECT_FALSE(icono.isNull()) << clave;
        EXPECT_TRUE(icono.pixmap(24).toImage() == estilo->standardIcon(estandar).pixmap(24).toImage()) << clave;
        EXPECT_TRUE(icono.pixmap(24, QIcon::Disabled).toImage() ==
                    estilo->standardIcon(estandar).pixmap(24, QIcon::Disabled).toImage())
            << clave;
    }
    for (const char* clave : {"btnAyuda", "btnSalir"}) {
        const QImage dibujo = IconoBoton(clave, estilo).pixmap(24).toImage();
        ASSERT_EQ(dibujo.size(), QSize(24, 24)) << clave;
        // The badge is drawn: its middle is not transparent.
        EXPECT_GT(qAlpha(dibujo.pixel(12, 4)), 0) << clave;
    }
    EXPECT_TRUE(IconoBoton("btnDesconocido", estilo).isNull());
}

}  // namespace
