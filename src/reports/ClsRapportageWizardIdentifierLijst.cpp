/*
 * Fills a map from word to number once and answers lookups from it.
 */
#include "reports/ClsRapportageWizardIdentifierLijst.h"

ClsRapportageWizardIdentifierLijst::ClsRapportageWizardIdentifierLijst()
{
    static const char16_t* const namen[] = {
        u"_WIZBEREIK",       u"_WIZSORT1",          u"_WIZSORT2",    u"_WIZSORT3",  u"_WIZKLEUR",
        u"_WIZ_LINK_KLEUR",  u"_WIZ_VISIT_KLEUR",   u"_WIZ_HOVER_KLEUR",
        u"_WIZ_ACTIVE_KLEUR", u"_WIZBGKLEUR",       u"_WIZTBKLEUR",  u"_WIZFONT",   u"_WIZFONTSIZE",
        u"_WIZPAR1",
    };
    // The position in the array is the number, from "_WIZBEREIK" 0 to "_WIZPAR1" 13; a word
    // inserted halfway renumbers those after it.
    int32_t nummer = 0;
    for (const char16_t* naam : namen)
        VoegToe({QString::fromUtf16(naam), nummer++});
}

int32_t ClsRapportageWizardIdentifierLijst::VoegToe(const ClsRapportageWizardIdentifier& item)
{
    return m_items.emplace(item.Naam, item).second ? 1 : -1;
}

int32_t ClsRapportageWizardIdentifierLijst::Nummer(const QString& woord) const
{
    const Positie p = Find(woord);
    // The end test must come first, since EntryAt dereferences the position.
    return IteratorEquals(p, End()) ? -1 : EntryAt(p).Nummer;
}
