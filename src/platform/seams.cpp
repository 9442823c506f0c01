#include "platform/seams.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

namespace velmora::platform {
namespace {

class DesktopSeams final : public Seams {
public:
    void message(QWidget* parent, const QString& text) override {
        // A plain box: no icon, one OK button.
        QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kMessageTitle), text, QMessageBox::Ok, parent);
        box.exec();
    }
    bool ask(QWidget* parent, const QString& question) override {
        QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kMessageTitle), question,
                        QMessageBox::Yes | QMessageBox::No, parent);
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }
    bool openUrl(const QUrl& url, const std::function<void()>& failed) override {
        // Qt's own way starts the opener and forgets it, so a failure would go unseen; it
        // stays for a desktop without xdg-open.
        return startDesktopOpener(url, failed) || QDesktopServices::openUrl(url);
    }
    bool startDetached(const QString& program, const QStringList& arguments) override {
        return QProcess::startDetached(program, arguments);
    }
    QString findExecutable(const QString& name) override { return QStandardPaths::findExecutable(name); }
    bool printImage(QWidget* window) override {
        const std::unique_ptr<QPrinter> printer = defaultPrinter();
        QPainter painter;
        if (!printer || !painter.begin(printer.get()))
            return false;
        // The window's image, as large as fits the page, keeping its proportions.
        const QPixmap image = window->grab();
        const QRect page = painter.viewport();
        QSize size = image.size();
        size.scale(page.size(), Qt::KeepAspectRatio);
        painter.drawPixmap(QRect(page.topLeft(), size), image);
        return painter.end();
    }
    std::unique_ptr<QPrinter> defaultPrinter() override {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        return info.isNull() ? nullptr : std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    bool askPrintSelection(QWidget* parent, QPrinter& printer) override {
        printer.setPrintRange(QPrinter::Selection);
        QPrintDialog dialog(&printer, parent);
        dialog.setOptions(QAbstractPrintDialog::PrintSelection | QAbstractPrintDialog::PrintToFile |
                          QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies);
        dialog.setPrintRange(QAbstractPrintDialog::Selection);
        return dialog.exec() == QDialog::Accepted;
    }
    std::optional<FontChoice> askFont(QWidget* parent, const FontChoice& initial) override;
    QString askSaveFile(QWidget* parent, const QString& startPath, const QList<FileFilter>& filters) override {
        QStringList names;
        for (const FileFilter& filter : filters)
            names.append(QStringLiteral("%1 (%2)").arg(filter.description, filter.patterns));
        // The user reads the descriptions as they are; the patterns only filter.
        return QFileDialog::getSaveFileName(parent, QString(), startPath, names.join(QLatin1String(";;")), nullptr,
                                            QFileDialog::HideNameFilterDetails);
    }
    void endProgram() override { QCoreApplication::quit(); }
};

// Qt's font dialog knows no colour, so the colour is chosen beside it, in one dialog.
std::optional<FontChoice> DesktopSeams::askFont(QWidget* parent, const FontChoice& initial) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Font"));
    // A family this computer has under another name (Times New Roman as Liberation Serif)
    // is shown under that name; left as it is, it keeps the name it was given.
    QFont shown = initial.font;
    shown.setFamily(QFontInfo(initial.font).family());
    auto* fonts = new QFontDialog(shown, &dialog);
    fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    fonts->setWindowFlags(Qt::Widget);
    QColor colour = initial.colour.isValid() ? initial.colour : QColor(Qt::black);
    auto* swatch = new QLabel(&dialog);
    swatch->setFixedSize(48, 20);
    swatch->setFrameShape(QFrame::Box);
    swatch->setAutoFillBackground(true);
    const auto showColour = [swatch, &colour] {
        QPalette palette = swatch->palette();
        palette.setColor(QPalette::Window, colour);
        swatch->setPalette(palette);
    };
    showColour();
    auto* pick = new QPushButton(QStringLiteral("Colour..."), &dialog);
    QObject::connect(pick, &QPushButton::clicked, &dialog, [&dialog, &colour, showColour] {
        const QColor chosen = QColorDialog::getColor(colour, &dialog);
        if (chosen.isValid()) {
            colour = chosen;
            showColour();
        }
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QGridLayout(&dialog);
    layout->addWidget(fonts, 0, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("Colour:"), &dialog), 1, 0);
    layout->addWidget(swatch, 1, 1);
    layout->addWidget(pick, 1, 2);
    layout->addWidget(buttons, 2, 0, 1, 4);
    layout->setColumnStretch(3, 1);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    QFont chosen = fonts->currentFont();
    if (chosen.family() == shown.family())
        chosen.setFamily(initial.font.family());
    return FontChoice{chosen, colour};
}

Seams* installedSeams = nullptr;

}  // namespace

bool startDesktopOpener(const QUrl& url, const std::function<void()>& failed) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return false;
    // Not a child of any window: the opener may outlive the window that asked for it. One
    // still running when the program ends is left running (and this object with it), as
    // a detached program would be; the handler it starts must not lose its output
    // channels with the program, so they lead nowhere.
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, [process, failed](int code, QProcess::ExitStatus how) {
        process->deleteLater();
        if ((how != QProcess::NormalExit || code != 0) && failed)
            failed();
    });
    // A start that fails ends here without finished() (any other error comes before
    // finished()); queued, as it may be reported within start().
    QObject::connect(
        process, &QProcess::errorOccurred, process,
        [process, failed](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            process->deleteLater();
            if (failed)
                failed();
        },
        Qt::QueuedConnection);
    process->start();
    return true;
}

Seams& seams() {
    static DesktopSeams desktop;
    return installedSeams ? *installedSeams : desktop;
}

void setSeams(Seams* replacement) { installedSeams = replacement; }

}  // namespace velmora::platform
