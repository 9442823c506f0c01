#include "seams.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>

namespace velmora {
namespace {

class DesktopSeams final : public Seams {
public:
    void message(QWidget* parent, const QString& text) override {
        QMessageBox::information(parent, QString::fromLatin1(kMessageTitle), text);
    }
    bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
    bool startDetached(const QString& program, const QStringList& arguments) override {
        return QProcess::startDetached(program, arguments);
    }
    QString findExecutable(const QString& name) override { return QStandardPaths::findExecutable(name); }
    bool printImage(QWidget* window) override {
        if (QPrinterInfo::defaultPrinter().isNull())
            return false;
        QPrinter printer(QPrinterInfo::defaultPrinter());
        QPainter painter;
        if (!painter.begin(&printer))
            return false;
        // The window's image, as large as fits the page, keeping its proportions.
        const QPixmap image = window->grab();
        const QRect page = painter.viewport();
        QSize size = image.size();
        size.scale(page.size(), Qt::KeepAspectRatio);
        painter.drawPixmap(QRect(page.topLeft(), size), image);
        return painter.end();
    }
    void endProgram() override { QCoreApplication::quit(); }
};

Seams* installed = nullptr;

}  // namespace

Seams& seams() {
    static DesktopSeams desktop;
    return installed ? *installed : desktop;
}

void setSeams(Seams* replacement) { installed = replacement; }

}  // namespace velmora
