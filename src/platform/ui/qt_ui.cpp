#include "platform/ui/qt_ui.h"

#include <algorithm>

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <QUrl>

namespace ui {
namespace {

QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QMessageBox::StandardButtons toQt(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok: return QMessageBox::Ok;
        case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon toQt(Icon icon) {
    switch (icon) {
        case Icon::None: return QMessageBox::NoIcon;
        case Icon::Information: return QMessageBox::Information;
        case Icon::Question: return QMessageBox::Question;
        case Icon::Exclamation: return QMessageBox::Warning;
        case Icon::Critical: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

Answer fromQt(int button) {
    switch (button) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Retry: return Answer::Retry;
        case QMessageBox::Cancel: return Answer::Cancel;
        default: return Answer::Ok;
    }
}

// The height of a text as a message box shows it, wrapped at `width`: at
// word ends, or anywhere in a word too long for a line, whichever is taller.
int TextHeight(const QFontMetrics& metrics, int width, const QString& text) {
    const QRect area(0, 0, width, 1 << 30);
    return std::max(metrics.boundingRect(area, Qt::TextWordWrap, text).height(),
                    metrics.boundingRect(area, Qt::TextWrapAnywhere, text).height());
}

// A word too wide for a line is not broken by the box, which then grows past
// the screen: it gets a break opportunity (a zero-width space) every few
// characters, which a line is always wide enough for.
QString BreakLongWords(const QFontMetrics& metrics, int width, const QString& text) {
    constexpr qsizetype kChunk = 16;
    QString broken;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !text.at(i).isSpace()) continue;
        const QString word = text.mid(start, i - start);
        if (metrics.horizontalAdvance(word) <= width) {
            broken += word;
        } else {
            for (qsizetype k = 0; k < word.size(); k += kChunk) {
                if (k > 0) broken += QChar(0x200B);
                broken += word.mid(k, kChunk);
            }
        }
        if (i < text.size()) broken += text.at(i);
        start = i + 1;
    }
    return broken;
}

// A message box grows with its text and would push its buttons off the
// screen: a text taller than the screen allows is cut at a line break, and
// the whole text goes to the box's detail area, which scrolls. The room is
// measured as the box lays itself out (it wraps its text at no more than
// half the screen's width), with the detail area open. A text that fits
// keeps no detail area, even when its long words got break opportunities.
void FitToScreen(QMessageBox& box, QWidget* parent) {
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    const QFontMetrics metrics(box.font());
    const QString text = box.text();
    // The label is narrower than the box: its icon and margins take room.
    const int width = std::max(metrics.averageCharWidth() * 20, std::min(available.width() / 2, 500) - 120);
    const QMargins margins = box.layout() ? box.layout()->contentsMargins() : QMargins();
    const auto* buttons = box.findChild<QDialogButtonBox*>();
    constexpr int kDetailArea = 100;  // the detail area's fixed height
    const int titleBar =
        std::max(box.style()->pixelMetric(QStyle::PM_TitleBarHeight), 2 * metrics.lineSpacing());
    const int chrome = titleBar + margins.top() + margins.bottom() +
                       (buttons ? buttons->sizeHint().height() : 0) + kDetailArea + 6 * metrics.lineSpacing();
    const int room = std::max(metrics.lineSpacing(), available.height() - chrome);
    QString shown = BreakLongWords(metrics, width, text);
    const bool cut = TextHeight(metrics, width, shown) > room;
    if (cut) {
        // The longest beginning that fits, ended at a line break where it has one.
        qsizetype fits = 0, tooLong = shown.size();
        while (tooLong - fits > 1) {
            const qsizetype middle = fits + (tooLong - fits) / 2;
            (TextHeight(metrics, width, shown.left(middle)) <= room ? fits : tooLong) = middle;
        }
        const qsizetype lineBreak = shown.left(fits).lastIndexOf(QLatin1Char('\n'));
        shown.truncate(lineBreak > 0 ? lineBreak : fits);
        while (shown.endsWith(QLatin1Char('\r'))) shown.chop(1);
        shown += QStringLiteral("\n\u2026");
    }
    if (shown == text) return;
    box.setText(shown);
    if (cut) box.setDetailedText(text);
}

// Moves a message box back inside the screen whenever it changes size: it
// grows downwards from where it was placed, when it lays itself out and when
// its detail area opens.
class KeepOnScreen : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QWidget*>(watched);
        if (box && box->screen() && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
            const QRect area = box->screen()->availableGeometry();
            const QRect frame = box->frameGeometry();
            const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
            const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
            if (x != frame.left() || y != frame.top()) box->move(x, y);
        }
        return false;
    }
};

}  // namespace

Answer QtUi::message(const std::string& text, Buttons buttons, Icon icon, const std::string& title) {
    KeepOnScreen keepOnScreen;
    QMessageBox box(toQt(icon), fromUtf8(title), fromUtf8(text), toQt(buttons), parent_);
    FitToScreen(box, parent_);
    box.installEventFilter(&keepOnScreen);
    // A message must be readable even while the program shows a busy pointer.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer = box.exec();
    if (busy) QApplication::restoreOverrideCursor();
    return fromQt(answer);
}

void QtUi::setPointer(Pointer pointer) {
    if (pointerOverridden_) {
        QApplication::restoreOverrideCursor();
        pointerOverridden_ = false;
    }
    if (pointer == Pointer::Hourglass) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        pointerOverridden_ = true;
    }
}

void QtUi::processEvents() { QApplication::processEvents(); }

void QtUi::beep() { QApplication::beep(); }

bool QtUi::chooseFile(const FileDialogRequest& request, std::string& path) {
    QFileDialog dialog(parent_, fromUtf8(request.title), fromUtf8(request.initialFolder));
    dialog.setNameFilter(fromUtf8(request.filterName));
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Saving asks for a name through the same open dialog; overwriting is
    // confirmed by the caller, not here.
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!request.initialName.empty() && request.initialName != request.pattern)
        dialog.selectFile(fromUtf8(request.initialName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    path = dialog.selectedFiles().first().toStdString();
    return true;
}

bool QtUi::chooseFolder(const std::string& title, std::string& folder) {
    const QString chosen = QFileDialog::getExistingDirectory(parent_, fromUtf8(title), QDir::homePath());
    if (chosen.isEmpty()) return false;
    folder = chosen.toStdString();
    if (folder.back() != '/') folder += '/';
    return true;
}

bool QtUi::choosePrinter() {
    QPrinter printer;
    QPrintDialog dialog(&printer, parent_);
    return dialog.exec() == QDialog::Accepted;
}

bool QtUi::openDocument(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(fromUtf8(path)));
}

}  // namespace ui
