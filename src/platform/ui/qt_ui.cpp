#include "platform/ui/qt_ui.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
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

}  // namespace

Answer QtUi::message(const std::string& text, Buttons buttons, Icon icon, const std::string& title) {
    QMessageBox box(toQt(icon), fromUtf8(title), fromUtf8(text), toQt(buttons), parent_);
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
