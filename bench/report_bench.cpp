// The settings report of the full demo model, as the report window makes it:
// building the work file when the window loads, then printing every page to
// one PDF file. Two configurations: a new one (argument 0; its display holds
// the link benchmarks' one-cell objects) and one whose every group holds
// settings and whose display is full with objects of every family
// (argument 1). Reported per iteration: the time to open the configuration
// (Inicializacion of the saved file), to build the report and to render it
// to PDF; the pages, the PDF's size and the peak memory of the process. The
// goal for the filled configuration is at most 0.5 s to build and render, a
// PDF of at most 400 kB and at most 100 MB.
// A configuration the report would find damaged, or a report that shows a
// message, stops the benchmark: its figures would leave out what it skipped.
//
//   build/bench/qz_report_bench
//   QZ_REPORT_PDF_DIR=/tmp build/bench/qz_report_bench   (keeps the PDFs there)
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QPrinter>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/definiciones.h"
#include "configdb/inicializacion.h"
#include "controlforms/formularios_control.h"
#include "demo_configuration.h"
#include "displayobjects/objetos_grafico.h"
#include "filled_configuration.h"
#include "link/fila_grafico.h"
#include "platform/db.h"
#include "recorded_messages.h"
#include "report/ui/informe_ui.h"

namespace {

double PeakMemoryMB() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return static_cast<double>(uso.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double Seconds(std::chrono::steady_clock::time_point desde, std::chrono::steady_clock::time_point hasta) {
    return std::chrono::duration<double>(hasta - desde).count();
}

// The first display row or condition record the report would find damaged,
// read by the readers the report uses; "" when there is none.
std::string DamagedRecord(const std::string& configuration) {
    auto bd = db::Database::open(configuration, db::OpenMode::ReadOnly);
    for (const FilaGrafico& fila : LeeTablaGrafico(*bd))
        if (fila.danada()) return "a damaged display row, " + NombraFilaGrafico(fila);
    for (const char* tabla : {"Actuacion CTRL", "Fallo CTRL", "Exito CTRL"}) {
        if (!bd->hasTable(tabla)) continue;
        auto rs = bd->openRecordset(tabla, db::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->moveNext()) {
            const LecturaCondicion lectura = LeeCondicion(*rs);
            if (!lectura.danada && lectura.camposMalos.empty()) continue;
            std::string campos;
            for (const std::string& campo : lectura.camposMalos) campos += (campos.empty() ? "" : ", ") + campo;
            return std::string(lectura.danada ? "a damaged" : "a disagreeing") + " condition record, " + std::string(tabla) +
                   " record " + rs->field("Indice").toText() + " (" + campos + ")";
        }
    }
    return "";
}

void BM_ReportOfTheFullDemo(benchmark::State& state) {
    const bool lleno = state.range(0) == 1;
    DemoConfiguration demo("qz_report_bench", lleno ? FilledDisplay() : OneCellDisplay());
    if (lleno) FillConfiguration(gFicheroTrabajo);
    gFicheroInforme = demo.path() + "cnf00003.tmp";
    std::filesystem::copy_file(gFicheroTrabajo, gFichero);
    if (const std::string danado = DamagedRecord(gFichero); !danado.empty()) {
        state.SkipWithError(("the configuration holds " + danado).c_str());
        return;
    }
    RecordedMessages mensajes;
    const std::string pdf = demo.path() + "report.pdf";
    double abrir = 0, construir = 0, dibujar = 0;
    int paginas = 0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        if (!Inicializacion(1)) {
            state.SkipWithError("the configuration did not open");
            return;
        }
        const auto abierta = std::chrono::steady_clock::now();
        InformeUi ventana;
        ventana.Form_Load();
        const auto construido = std::chrono::steady_clock::now();
        if (!ventana.paginas().HayPaginas()) {
            state.SkipWithError("the report was abandoned");
            return;
        }
        QPrinter impresora(QPrinter::HighResolution);
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(QString::fromStdString(pdf));
        ventana.ImprimeEn(impresora);
        const auto dibujado = std::chrono::steady_clock::now();
        ventana.Form_Unload();
        if (!mensajes.texts.empty()) {
            state.SkipWithError(("the report showed a message: " + mensajes.first()).c_str());
            return;
        }
        abrir += Seconds(inicio, abierta);
        construir += Seconds(abierta, construido);
        dibujar += Seconds(construido, dibujado);
        paginas = ventana.paginas().NumeroPaginas;
        state.SetIterationTime(Seconds(abierta, dibujado));
    }
    const auto vueltas = static_cast<double>(state.iterations());
    state.counters["open_ms"] = 1000.0 * abrir / vueltas;
    state.counters["build_ms"] = 1000.0 * construir / vueltas;
    state.counters["render_pdf_ms"] = 1000.0 * dibujar / vueltas;
    state.counters["pages"] = paginas;
    state.counters["pdf_kB"] = static_cast<double>(std::filesystem::file_size(pdf)) / 1024.0;
    state.counters["peak_MB"] = PeakMemoryMB();
    // To look at the pages: QZ_REPORT_PDF_DIR keeps each configuration's PDF.
    if (const char* carpeta = std::getenv("QZ_REPORT_PDF_DIR"))
        std::filesystem::copy_file(pdf, std::string(carpeta) + "/report-filled" + std::to_string(state.range(0)) + ".pdf",
                                   std::filesystem::copy_options::overwrite_existing);
}
BENCHMARK(BM_ReportOfTheFullDemo)
    ->ArgName("filled")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    // The display page draws its objects as the program does.
    InstalaObjetosGrafico();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
