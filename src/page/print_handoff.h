#pragma once

#include <QByteArray>
#include <QString>

namespace velmora::page {

// Whether a text handed over may go into a file the program keeps.
enum class Privacy {
    Ordinary,
    // It holds a card number: a copy handed to another program is written only to the
    // private runtime folder, and removed when the program ends.
    CardNumber,
};

// The window that takes what is handed over to print: the print preview, known to every
// page by its name.
class PrintTarget {
public:
    static constexpr const char* kName = "frmPrint";

    virtual ~PrintTarget() = default;
    // Replace the whole content (a rich-text document is Ordinary).
    virtual void setPlainContent(const QString& text, Privacy privacy) = 0;
    virtual void setRichContent(const QByteArray& rtf) = 0;
};

// The print hand-off: how any window passes text to the print preview "frmPrint", which
// prints it, saves it as a rich-text file or hands it to the word processor. Each
// hand-off replaces the whole content. The preview is created when needed; an open one
// stays where it is and comes to the front.

// Plain text; it shows in Times New Roman 12 pt bold. Puts it in, then shows the preview.
void handToPrintPreview(const QString& plainText, Privacy privacy = Privacy::Ordinary);
// A rich-text (RTF) document, which keeps its own formatting; bytes that are no RTF
// document show as plain text. Puts it in, then shows the preview.
void handRichTextToPrintPreview(const QByteArray& rtf);

// The two steps of a hand-off, for a sender that shows the preview before it fills it.
// Either order gives the same result.
void putInPrintPreview(const QString& plainText, Privacy privacy = Privacy::Ordinary);
void putRichTextInPrintPreview(const QByteArray& rtf);
void showPrintPreview();

}  // namespace velmora::page
