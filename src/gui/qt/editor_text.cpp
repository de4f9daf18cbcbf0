#include "gui/qt/editor_text.h"

#include <algorithm>
#include <iterator>

namespace talvora {

namespace {

constexpr QChar block_separator = QChar::ParagraphSeparator;

}  // namespace

const QString& EditorText::write(const std::string& text) {
    text_ = QString::fromStdString(text);
    shown_ = text_;
    // What the document makes of these anyway, but a carriage return written as it is would
    // merge with a line feed after it into one separator and leave the document a character
    // short.
    for (QChar& c : shown_) {
        if (c == u'\r' || c == u'\n' || c == u'\ufdd0' || c == u'\ufdd1') c = block_separator;
    }
    return shown_;
}

bool EditorText::take(QString shown, qsizetype cursor) {
    const QChar* before = shown_.constData();
    const QChar* after = shown.constData();
    const qsizetype old_size = shown_.size();
    const qsizetype new_size = shown.size();
    const qsizetype common = std::min(old_size, new_size);
    qsizetype prefix = std::mismatch(before, before + common, after).first - before;
    if (prefix == common && old_size == new_size) return false;  // a change of format only
    const auto old_end = std::make_reverse_iterator(before + old_size);
    qsizetype suffix =
        std::mismatch(old_end, old_end + common, std::make_reverse_iterator(after + new_size))
            .first -
        old_end;
    // Among equal characters the edit is the one that ends at the cursor, where typing,
    // pasting, Backspace and Delete leave it: Enter beside a written separator goes on the
    // cursor's side of it.
    suffix = std::min(suffix, std::max<qsizetype>(new_size - cursor, 0));
    prefix = std::min({prefix, new_size - suffix, old_size - suffix});
    const qsizetype removed = old_size - suffix - prefix;
    const qsizetype added = new_size - suffix - prefix;
    auto typed = [](QChar c) { return c == block_separator ? QChar(u'\n') : c; };
    bool changed = removed != added;
    for (qsizetype i = prefix; !changed && i < prefix + added; ++i) {
        changed = text_[i] != typed(after[i]);
    }
    if (changed) {
        text_.remove(prefix, removed);
        text_.insert(prefix, after + prefix, added);
        QChar* out = text_.data();
        for (qsizetype i = prefix; i < prefix + added; ++i) out[i] = typed(out[i]);
    }
    shown_ = std::move(shown);
    return changed;
}

}  // namespace talvora
