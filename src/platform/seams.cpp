#include "seams.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>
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
