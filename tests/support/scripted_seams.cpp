#include "scripted_seams.h"

#include "app_paths.h"

#include <QWidget>

namespace velmora::test {

ScriptedSeams::ScriptedSeams() { setSeams(this); }
ScriptedSeams::~ScriptedSeams() { setSeams(nullptr); }

void ScriptedSeams::message(QWidget*, const QString& text) { messages.append(text); }

bool ScriptedSeams::openUrl(const QUrl& url) {
    openedUrls.append(url);
    return openUrlResult;
}

bool ScriptedSeams::startDetached(const QString& program, const QStringList& arguments) {
    started.append({program, arguments});
    return startResult;
}

QString ScriptedSeams::findExecutable(const QString& name) { return executables.value(name); }

bool ScriptedSeams::printImage(QWidget* window) {
    printedWindows.append(window->objectName());
    return printResult;
}

void ScriptedSeams::endProgram() { ++endProgramCalls; }

TempFolders::TempFolders() {
    AppPaths::setProgramDir(program_.path());
    AppPaths::setUserDir(user_.path());
}

TempFolders::~TempFolders() {
    AppPaths::setProgramDir({});
    AppPaths::setUserDir({});
}

}  // namespace velmora::test

#include "journal_form.h"

#include <QCoreApplication>
#include <QEvent>

namespace velmora::test {

void closeAllWindows() {
    Forms::instance().closeAllExcept(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace velmora::test

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace velmora::test {

Sandbox::~Sandbox() { closeAllWindows(); }

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(), qPrintable(path));
}

void click(QWidget* window, const QString& name) {
    auto* button = window ? window->findChild<QAbstractButton*>(name) : nullptr;
    QVERIFY2(button, qPrintable(name + " is missing"));
    QVERIFY2(button->isVisible(), qPrintable(name + " is not visible"));
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace velmora::test
