// Feeds arbitrary bytes to the RTF reader, then writes what was read and reads it again.
// Besides crashes and sanitizer reports it stops on any broken promise of the interface:
// read() and plainText() disagreeing, non-ASCII output, or a round trip that changes runs.
// The last byte of the input (which the reader ignores as what follows the document) also
// chooses bounds to read it with, as a viewer reads a document: none, the viewer's own, or
// small ones that a short input passes; a document read within bounds is the whole
// document, and one cut short says why and is shown all the same.

#include "platform/rtf/rtf.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

// Reads `input` with the bounds `choice` picks, and holds the result against the whole.
void checkBounded(const QByteArray& input, std::uint8_t choice) {
    using velmora::rtf::Bounds;
    using velmora::rtf::Document;
    const bool viewer = (choice & 3) == 1;
    if ((choice & 3) == 0)
        return;
    const Bounds bounds = viewer ? velmora::rtf::kViewBounds
                                 : Bounds{1 + (choice >> 2) % 8, 1 + (choice >> 3) % 16, 1 + (choice >> 1) % 64};
    const std::optional<Document> bounded = velmora::rtf::parse(input, bounds);
    const std::optional<Document> whole = velmora::rtf::parse(input);
    check(bounded.has_value() == whole.has_value());
    if (!bounded)
        return;
    if (!bounded->cut) {
        check(*bounded == *whole);
    } else {
        check(!whole->cut);
        check(bounded->paragraphs.size() <= whole->paragraphs.size());
        qsizetype runs = 0;
        qsizetype characters = 0;
        for (const auto& paragraph : bounded->paragraphs) {
            runs += paragraph.runs.size();
            for (const auto& run : paragraph.runs)
                characters += run.text.size();
        }
        // Reading stops just past a bound, never short of all of them.
        check(bounded->paragraphs.size() > bounds.paragraphs || runs > bounds.runs || characters > bounds.characters);
    }
    if (viewer)
        check(velmora::rtf::beyondViewBounds(*bounded).isEmpty() == !bounded->cut);
    QTextDocument shown;
    velmora::rtf::read(*bounded, shown);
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

    if (size > 0)
        checkBounded(input, data[size - 1]);
    return 0;
}
