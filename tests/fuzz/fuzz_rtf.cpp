// Feeds arbitrary bytes to the RTF reader, then writes what was read and reads it again.
// Besides crashes and sanitizer reports it stops on any broken promise of the interface:
// read() and plainText() disagreeing, non-ASCII output, or a round trip that changes runs.

#include "platform/rtf/rtf.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // QTextDocument resolves fonts, which needs a GUI application; libFuzzer's own
    // arguments are kept away from Qt.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_rtf";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    QTextDocument document;
    const bool isRtf = velmora::rtf::read(input, document);
    QString text = velmora::rtf::plainText(input);
    check(isRtf || (document.isEmpty() && text.isEmpty()));
    check(document.toPlainText() == text.replace(QChar::Nbsp, u' '));

    const QByteArray written = velmora::rtf::write(document);
    check(std::all_of(written.begin(), written.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));

    QTextDocument again;
    check(velmora::rtf::read(written, again));
    check(velmora::rtf::toModel(again) == velmora::rtf::toModel(document));
    return 0;
}
