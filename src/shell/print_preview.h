#pragma once

#include "page/page.h"
#include "page/print_handoff.h"
#include "platform/seams.h"

class QPrinter;
class QTextCharFormat;
class QTextEdit;

namespace velmora::shell {

// The print preview: the text that a window handed over, and the commands to print it,
// change the font of a part of it, save it as a rich-text file and open it in the
// word processor. What its dialogs were last given (font, file name) lasts as long as
// the window.
class PrintPreview : public page::Page, public page::PrintTarget {
    Q_OBJECT
public:
    static constexpr const char* kName = PrintTarget::kName;
    // Written for the word processor: in the user folder, or in the private runtime
    // folder while the text holds a card number.
    static constexpr const char* kExportFile = "Print.rtf";

    PrintPreview();

    void setPlainContent(const QString& text, page::Privacy privacy) override;
    void setRichContent(const QByteArray& rtf) override;

    // The look of plain text handed over.
    static QTextCharFormat plainTextFormat();
    // The file types the save dialog offers.
    static const QList<platform::FileFilter>& saveFilters();

private:
    QTextEdit* box() const;
    void sendToPrinter();
    void cancelPrinting();
    void chooseFont();
    platform::FontChoice fontOfSelection() const;
    void save();
    void sendToWordProcessor();

    platform::FontChoice lastFont_;
    QString lastSavePath_;
    QPrinter* printing_ = nullptr;                     // while a document is being sent
    page::Privacy privacy_ = page::Privacy::Ordinary;  // of the text handed over last
};

}  // namespace velmora::shell
