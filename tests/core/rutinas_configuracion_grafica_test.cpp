/*
 * Checks the routines that fill the Obj globals from the caller's values, show an object dialog
 * through the handler given to InstalaDialogosObjeto, and copy the dialog's results back only when
 * ObjAceptado is set. The fixture's handler first records the dialog kind and the Obj values it
 * was given, then runs respuesta to play the user's edits, then sets ObjAceptado from acepta. Each
 * test can therefore see both what the dialog received and what the caller gets back.
 * ReiniciaParametrosObjeto in SetUp and an empty handler in TearDown keep one test's globals and
 * handler from reaching the next.
 */
#include "display/rutinas_configuracion_grafica.h"

#include <gtest/gtest.h>

#include "display/parametros_objeto.h"

namespace {

// Installs a dialog that records what it saw and answers as told.
class LanzadoresTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaParametrosObjeto();
        InstalaDialogosObjeto([this](DialogoObjeto d) {
            visto = d;
            apaVisto = ObjApa;
            operDVisto = ObjOperD;
            permisoVisto = ObjPermiso;
            maximo1 = ObjMaxTexto1;
            maximo2 = ObjMaxTexto2;
            extendido = ObjTextoExtendido;
            // Runs after the snapshot, so the edits it makes show up only in what the caller gets
            // back, never in the *Visto fields.
            if (respuesta) respuesta();
            // Set last because the launcher reads it once the handler returns; this also
            // overwrites any flag an earlier dialog left behind.
            ObjAceptado = acepta;
        });
    }
    void TearDown() override { InstalaDialogosObjeto({}); }

    bool acepta = true;
    std::function<void()> respuesta;
    DialogoObjeto visto{};
    // -1 matches none of the expected values, so a handler that never ran fails the checks.
    std::int16_t apaVisto = -1, operDVisto = -1, permisoVisto = -1, maximo1 = -1, maximo2 = -1;
    bool extendido = false;
};

TEST_F(LanzadoresTest, ModifyStartsFromTheObjectAndCancelLeavesItsValues) {
    std::int16_t apa = 3, cpu = 1, b = 4, c = 5, d = 6, donde = 7, permiso = 0;
    // The dialog writes 9 and 8, but the first call cancels, so apa and permiso must keep 3 and 0.
    respuesta = [] { ObjApa = 9; ObjPermiso = 8; };
    acepta = false;
    EXPECT_FALSE(MeteAparamentaParametros(2, 0, apa, cpu, b, c, d, donde, permiso));
    EXPECT_EQ(visto, DialogoObjeto::MeteApa);
    EXPECT_EQ(apaVisto, 3);
    // ObjOperD is seeded from d, the fifth reference, so the dialog sees 6.
    EXPECT_EQ(operDVisto, 6);
    EXPECT_EQ(permisoVisto, 0);
    EXPECT_EQ(apa, 3);
    EXPECT_EQ(permiso, 0);

    acepta = true;
    EXPECT_TRUE(MeteAparamentaParametros(2, 0, apa, cpu, b, c, d, donde, permiso));
    // Once accepted, apa and permiso take what respuesta wrote (9 and 8); donde, which the dialog
    // never set, keeps its 7.
    EXPECT_EQ(apa, 9);
    EXPECT_EQ(permiso, 8);
    EXPECT_EQ(donde, 7);
}

TEST_F(LanzadoresTest, NewObjectStartsFromAnEmptyBlockWithManoeuvresPermitted) {
    // An earlier dialog left orders and an accepted flag behind.
    ObjApa = 12;
    ObjOperD = 44;
    ObjAceptado = true;
    std::int16_t apa = 0, cpu = 0, b = 0, c = 0, d = 0, donde = 0, permiso = 0;
    acepta = false;
    // With a first argument of 0 the stale 12 and 44 are cleared to 0, and permiso is shown as 8
    // whatever the caller passed.
    EXPECT_FALSE(MeteAparamentaParametros(0, 1, apa, cpu, b, c, d, donde, permiso));
    EXPECT_EQ(apaVisto, 0);
    EXPECT_EQ(operDVisto, 0);
    EXPECT_EQ(permisoVisto, 8);

    std::int16_t permisoFijo = 0;
    EXPECT_FALSE(MetePermisoParametros(0, "Recloser", permisoFijo));
    EXPECT_EQ(permisoVisto, 8);
    EXPECT_EQ(ObjNombre, "Recloser");
}

TEST_F(LanzadoresTest, WithoutAWindowEveryDialogIsCancelled) {
    // With no handler installed the launcher answers false and leaves txt and operD untouched.
    InstalaDialogosObjeto({});
    std::string txt = "keep";
    std::int16_t operD = 3;
    EXPECT_FALSE(MeteManiobraParametros(2, txt, operD));
    EXPECT_EQ(txt, "keep");
    EXPECT_EQ(operD, 3);
}

// One row per text code: the code, the expected titulo and etiqueta2, whether a second text is
// shown, the two length limits and the extended-text flag.
struct CasoTexto {
    std::int16_t codigo;
    std::int16_t titulo, etiqueta2;
    bool segundo;
    std::int16_t maximo1, maximo2;
    bool extendido;
};

class IntroduceTextoTest : public LanzadoresTest, public ::testing::WithParamInterface<CasoTexto> {};

TEST_P(IntroduceTextoTest, SetsUpTheDialogByTextCode) {
    const CasoTexto& caso = GetParam();
    respuesta = [] { ObjTexto1 = "ABC"; ObjTexto2 = "xy"; };
    std::string t1, t2;
    EXPECT_TRUE(IntroduceTexto(caso.codigo, t1, t2));
    EXPECT_EQ(visto, DialogoObjeto::MeteTexto);
    EXPECT_EQ(PreparacionMeteTexto().titulo, caso.titulo);
    EXPECT_EQ(PreparacionMeteTexto().etiqueta2, caso.etiqueta2);
    EXPECT_EQ(PreparacionMeteTexto().segundoTexto, caso.segundo);
    EXPECT_EQ(maximo1, caso.maximo1);
    EXPECT_EQ(maximo2, caso.maximo2);
    EXPECT_EQ(extendido, caso.extendido);
    EXPECT_EQ(t1, "ABC");
    EXPECT_EQ(t2, "xy");

    acepta = false;
    std::string k1 = "one", k2 = "two";
    // A cancelled dialog leaves the caller's strings as they were, even after an earlier accepted
    // call.
    EXPECT_FALSE(IntroduceTexto(caso.codigo, k1, k2));
    EXPECT_EQ(k1, "one");
    EXPECT_EQ(k2, "two");
}

INSTANTIATE_TEST_SUITE_P(Codigos, IntroduceTextoTest,
                         ::testing::Values(CasoTexto{11, 1400, -1, false, 7, 0, true},
                                           CasoTexto{36, 1402, 1404, true, 4, 2, true},
                                           CasoTexto{128, 1405, -1, false, 12, 0, false},
                                           CasoTexto{5, -1, -1, false, 0, 0, false}));

}  // namespace
