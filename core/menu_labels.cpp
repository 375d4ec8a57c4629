#include "core/menu_labels.h"

#include "core/format.h"
#include "core/text.h"

namespace {

// `text` with the marker before the mnemonic letter; a letter that does not
// occur in the text adds none.
char* WithMnemonic(const char* text, std::uint8_t mnemonic) {
    const char* at = mnemonic ? JStrFindCharNoCase(text, static_cast<char>(mnemonic)) : nullptr;
    if (!at) return JStrDup(text);
    char* before = JStrDupN(text, static_cast<int>(at - text));
    char* marked = JFormat("%s%&%s%", before, at);
    JStrFree(before);
    return marked;
}

} // namespace

char* JMenuItemLabel(const JMenuItem* item) {
    char* label = WithMnemonic(item->text, item->mnemonic);
    if (!item->shortcut) return label;
    char* hinted = JFormat("%s%\tAlt+Ctrl+%c%", label, static_cast<char>(item->shortcut));
    JStrFree(label);
    return hinted;
}

char* JMenuTitleLabel(const JMenu* menu) { return WithMnemonic(menu->title, menu->mnemonic); }
