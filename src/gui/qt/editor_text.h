#pragma once

#include <QString>
#include <string>

namespace talvora {

// The text behind a plain-text editor's document. The document keeps one block separator
// (U+2029) for a written line feed, carriage return, paragraph separator or frame mark, and
// reads them all back alike; this keeps the text as written, one unit for each character of
// the document, and takes each edit over from the document, so that characters the user left
// alone come back as they were written.
class EditorText {
  public:
    // Starts over from text; returns the characters to put in the document, one for each unit
    // of text().
    const QString& write(const std::string& text);
    // Takes the document's characters after an edit that left its cursor at cursor. Typed
    // block separators become line feeds. Returns whether the text changed.
    bool take(QString shown, qsizetype cursor);

    const QString& text() const { return text_; }
    // The document's characters as last written or taken.
    const QString& shown() const { return shown_; }

  private:
    QString text_;
    QString shown_;
};

}  // namespace talvora
