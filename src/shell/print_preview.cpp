/*
 * Holds the text that another window handed over and prints, reformats, saves or exports it. The
 * two content setters fill one rich-text control and note how private the text is; the commands
 * then work on that same document, so a font change carries into print, file and export. lastFont_
 * and lastSavePath_ pass from one dialog to the next, while privacy_ picks the folder for the word
 * processor's copy.
 */
#include "shell/print_preview.h"

#include "page/print_handoff.h"
#include "platform/app_paths.h"
#include "platform/files.h"
#include "platform/rtf/rtf.h"

#include <QDir>
#include <QPointer>
#include <QPrinter>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <algorithm>

namespace velmora::shell {

using platform::AppPaths;
using platform::FileFilter;
using platform::FontChoice;
using platform::Forms;
using platform::seams;
using platform::writeFileWhole;

PrintPreview::PrintPreview() : page::Page(kName) {
    // Gives the first font dialog a fallback for attributes that differ within the selection.
    lastFont_ = {box()->document()->defaultFont(), box()->palette().color(QPalette::Text)};
    on("cmdPrint", [this] { sendToPrinter(); });
    on("cmdCancel", [this] { cancelPrinting(); });
    on("cmdFont", [this] { chooseFont(); });
    on("cmdSave", [this] { save(); });
    on("cmdWordpad", [this] { sendToWordProcessor(); });
}

QTextEdit* PrintPreview::box() const { return control<QTextEdit>("rtfPrint"); }

QTextCharFormat PrintPreview::plainTextFormat() {
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("Times New Roman")});
    format.setFontPointSize(12);
    format.setFontWeight(QFont::Bold);
    return format;
}

const QList<FileFilter>& PrintPreview::saveFilters() {
    static const QList<FileFilter> filters = {{"Rich Text File (*.Rtf)", "*.rtf"}, {"All Files (*.*)", "*"}};
    return filters;
}

void PrintPreview::setPlainContent(const QString& text, page::Privacy privacy) {
    privacy_ = privacy;
    QTextEdit* edit = box();
    // A line ends with CR LF or LF alike; each CR or LF alone would start a paragraph.
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    edit->setPlainText(lines);
    QTextCursor all(edit->document());
    all.select(QTextCursor::Document);
    all.setCharFormat(plainTextFormat());
    // The format set through the cursor covers the text already there; this one covers what is
    // typed next, also when the content is empty.
    edit->setCurrentCharFormat(plainTextFormat());
    // Without this, the user's first undo could take the formatting off the text just handed over.
    edit->document()->clearUndoRedoStacks();
}

void PrintPreview::setRichContent(const QByteArray& rtf) {
    // Resets the mark, so that a card number shown earlier does not decide where this text is
    // exported.
    privacy_ = page::Privacy::Ordinary;
    QTextEdit* edit = box();
    edit->clear();
    // Bytes that cannot be read as rich text are shown as plain UTF-8 text instead;
    // setPlainContent replaces whatever the failed read left in the document.
    if (!rtf::read(rtf, *edit->document())) {
        setPlainContent(QString::fromUtf8(rtf), page::Privacy::Ordinary);
        return;
    }
    edit->moveCursor(QTextCursor::Start);
    edit->document()->clearUndoRedoStacks();
}

void PrintPreview::sendToPrinter() {
    const QTextCursor cursor = box()->textCursor();
    const std::unique_ptr<QPrinter> printer = seams().defaultPrinter();
    if (!printer) {
        seams().message(this, "Nothing was printed: no printer is set up on this computer.");
        return;
    }
    // A selection lets the user choose the printer, the copies and what to print;
    // otherwise the whole content goes to the default printer at once.
    if (cursor.hasSelection() && !seams().askPrintSelection(this, *printer))
        return;
    // Declared outside the branch below because document may point to it until printing is done.
    QTextDocument selection;
    const QTextDocument* document = box()->document();
    // Both tests count: the user may have text selected and still choose to print everything in
    // the dialog.
    if (cursor.hasSelection() && printer->printRange() == QPrinter::Selection) {
        // The fragment carries only formats set explicitly; the rest of its look comes from the
        // document's default font, which has to be copied along.
        selection.setDefaultFont(document->defaultFont());
        QTextCursor(&selection).insertFragment(cursor.selection());
        document = &selection;
    }
    // Points to the printer only while print() runs. It must be cleared before the printer is
    // destroyed at the end of this function, since cancelPrinting looks at it.
    printing_ = printer.get();
    document->print(printer.get());
    printing_ = nullptr;
    if (printer->printerState() == QPrinter::Error)
        seams().message(this, "The text could not be printed: the printer did not accept it.");
}

void PrintPreview::cancelPrinting() {
    // A document is sent within the click that prints it, so Cancel mostly finds none
    // and then does nothing; one still open on the printer is withdrawn.
    if (printing_ && printing_->printerState() == QPrinter::Active)
        printing_->abort();
}

// Works out what the font dialog starts with: it collects the formats of all text parts that the
// selection touches, then takes over each attribute on which they agree.
FontChoice PrintPreview::fontOfSelection() const {
    const QTextEdit* edit = box();
    const QTextCursor cursor = edit->textCursor();
    QList<QTextCharFormat> formats;
    for (QTextBlock block = edit->document()->findBlock(cursor.selectionStart());
         cursor.hasSelection() && block.isValid() && block.position() < cursor.selectionEnd(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment part = it.fragment();
            // Parts that merely touch the selection's edge are left out. With a selection from 5
            // to 10, a part at 0 of length 5 ends at 5 and does not count, while one at 9 of
            // length 4 does.
            if (part.position() < cursor.selectionEnd() && part.position() + part.length() > cursor.selectionStart())
                formats.append(part.charFormat());
        }
    }
    // Reached without a selection, or with one that covers no text, such as empty paragraphs. It
    // also keeps the list from being empty, which formats.first() below relies on.
    if (formats.isEmpty())
        formats.append(edit->currentCharFormat());

    const QFont base = edit->document()->defaultFont();
    const QColor text = edit->palette().color(QPalette::Text);
    // A part's format records only what was set on it, so gaps are filled from the document's
    // default font; otherwise unset and explicitly equal attributes would compare as different.
    const auto fontOf = [&base](const QTextCharFormat& f) { return f.font().resolve(base); };
    const auto colourOf = [&text](const QTextCharFormat& f) {
        return f.foreground().style() == Qt::NoBrush ? text : f.foreground().color();
    };
    // An attribute that differs within the selection keeps what the dialog had last.
    FontChoice start = lastFont_;
    // Calls apply only when all formats agree. For a selection of bold and regular text, both at
    // 12 points, the size becomes 12 and the bold setting stays that of lastFont_.
    const auto same = [&formats](auto attribute, auto apply) {
        const auto first = attribute(formats.first());
        if (std::all_of(formats.cbegin(), formats.cend(),
                        [&](const QTextCharFormat& f) { return attribute(f) == first; }))
            apply(first);
    };
    same([&](const QTextCharFormat& f) { return fontOf(f).family(); },
         [&](const QString& v) { start.font.setFamily(v); });
    same([&](const QTextCharFormat& f) { return fontOf(f).pointSizeF(); },
         [&](qreal v) { start.font.setPointSizeF(v); });
    same([&](const QTextCharFormat& f) { return fontOf(f).bold(); }, [&](bool v) { start.font.setBold(v); });
    same([&](const QTextCharFormat& f) { return fontOf(f).italic(); }, [&](bool v) { start.font.setItalic(v); });
    same([&](const QTextCharFormat& f) { return colourOf(f); }, [&](const QColor& v) { start.colour = v; });
    same([&](const QTextCharFormat& f) { return fontOf(f).strikeOut(); }, [&](bool v) { start.font.setStrikeOut(v); });
    same([&](const QTextCharFormat& f) { return fontOf(f).underline(); }, [&](bool v) { start.font.setUnderline(v); });
    return start;
}

void PrintPreview::chooseFont() {
    // A dismissed dialog changes neither the text nor lastFont_.
    const std::optional<FontChoice> choice = seams().askFont(this, fontOfSelection());
    if (!choice)
        return;
    lastFont_ = *choice;
    // Every attribute is set, so a selection of mixed fonts comes out uniform. With
    // nothing selected it holds for what is typed at the insertion point.
    QTextCharFormat format;
    format.setFontFamilies({choice->font.family()});
    // A font whose size is given in pixels reports -1 here; the text then keeps its size.
    if (choice->font.pointSizeF() > 0)
        format.setFontPointSize(choice->font.pointSizeF());
    format.setFontWeight(choice->font.bold() ? QFont::Bold : QFont::Normal);
    format.setFontItalic(choice->font.italic());
    format.setFontStrikeOut(choice->font.strikeOut());
    format.setFontUnderline(choice->font.underline());
    format.setForeground(choice->colour);
    // Merging changes only the properties set above and leaves others of the text alone.
    box()->mergeCurrentCharFormat(format);
}

void PrintPreview::save() {
    const QString start = lastSavePath_.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                                  : lastSavePath_;
    const QString path = seams().askSaveFile(this, start, saveFilters());
    if (path.isEmpty())
        return;
    // Kept before the write is tried, so that after a failure the next dialog starts from the same
    // file.
    lastSavePath_ = path;
    if (const Outcome written = writeFileWhole(path, rtf::write(*box()->document())); !written)
        seams().message(this, QStringLiteral("The text was not saved: %1 could not be written (%2).")
                                  .arg(QDir::toNativeSeparators(path), written.error()));
}

void PrintPreview::sendToWordProcessor() {
    // A card number goes into no file the program keeps: its copy lives in the private
    // runtime folder until the program ends. The text may be private all the same: only
    // the user may read the file, wherever it is.
    const bool card = privacy_ == page::Privacy::CardNumber;
    const QString name = QString::fromLatin1(kExportFile);
    const Result<QString> file = card ? AppPaths::runtimeFile(name) : AppPaths::userFile(name);
    // For messages only: it has native separators, and the bare name when no folder could be had.
    // Writing and opening use *file.
    const QString path = QDir::toNativeSeparators(file ? *file : name);
    const Outcome written = file ? writeFileWhole(*file, rtf::write(*box()->document()) + "\r\n",
                                                  platform::FileAccess::Private)
                                 : Outcome(Failure{file.error()});
    // This return also guards the *file below: when file holds no path, written carries its error
    // and the function ends here.
    if (!written) {
        seams().message(this, QStringLiteral("The text could not be handed to the word processor: %1 could not be "
                                             "written (%2).")
                                  .arg(path, written.error()));
        return;
    }
    // Said alike when no opener starts and when it starts but finds no program.
    const QString unopened =
        QStringLiteral(
            "The text was written to %1, but no program for rich-text files opened it. Open that file "
            "with your word processor to print or change it.%2")
            .arg(path,
                 card ? QStringLiteral(" It holds the card number and is removed when this program ends.") : QString());
    // The callback may come after this window is gone; the pointer is then null instead of
    // dangling.
    const QPointer<QWidget> owner(this);
    if (!seams().openUrl(QUrl::fromLocalFile(*file), [owner, unopened] { seams().message(owner, unopened); }))
        seams().message(this, unopened);
}

}  // namespace velmora::shell
