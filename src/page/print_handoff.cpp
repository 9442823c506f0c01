/*
 * Passes plain or rich text to the print preview, which is found by its form name and filled
 * through the PrintTarget interface.
 */
#include "page/print_handoff.h"

#include "platform/forms.h"

namespace velmora::page {

namespace {

// The preview, loaded (not shown) when it is not yet.
PrintTarget* loadedTarget() {
    // The cast gives null when the loaded form is no PrintTarget; the content is then dropped.
    return dynamic_cast<PrintTarget*>(platform::Forms::instance().load(QString::fromLatin1(PrintTarget::kName)));
}

}  // namespace

void putInPrintPreview(const QString& plainText, Privacy privacy) {
    if (PrintTarget* target = loadedTarget())
        target->setPlainContent(plainText, privacy);
}

void putRichTextInPrintPreview(const QByteArray& rtf) {
    if (PrintTarget* target = loadedTarget())
        target->setRichContent(rtf);
}

void showPrintPreview() { platform::Forms::instance().open(QString::fromLatin1(PrintTarget::kName)); }

void handToPrintPreview(const QString& plainText, Privacy privacy) {
    // Filled first, so the preview already holds the new text when it opens.
    putInPrintPreview(plainText, privacy);
    showPrintPreview();
}

void handRichTextToPrintPreview(const QByteArray& rtf) {
    putRichTextInPrintPreview(rtf);
    showPrintPreview();
}

}  // namespace velmora::page
