#include "settings/Nsmatchingdienst.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(Nsmatchingdienst, PrivacypaginaMetCodeerdeWaarden)
{
    const QUrl standaard = Nsmatchingdienst::PrivacypaginaAdres(u"NL"_s);
    EXPECT_EQ(standaard.toString(QUrl::FullyEncoded),
              u"https://www.myheritage.com/FP/Company/matches-for-partners-privacy-policy.php"
              u"?partner=9c51b0d7e2a84f36c0b9d1e7a5f2c8b3&lang=NL"_s);

    // Values that could cut the query short or add to it stay inside their own item.
    const QString partner = Nsmatchingdienst::PartnerIdentificatie();
    const QString host = Nsmatchingdienst::PrivacypaginaHost();
    Nsmatchingdienst::ZetPartnerIdentificatie(u"a&lang=XX#b c"_s);
    Nsmatchingdienst::ZetPrivacypaginaHost(u"test.example"_s);
    const QUrl adres = Nsmatchingdienst::PrivacypaginaAdres(u"EN"_s);
    Nsmatchingdienst::ZetPartnerIdentificatie(partner);
    Nsmatchingdienst::ZetPrivacypaginaHost(host);
    EXPECT_EQ(adres.host(), u"test.example"_s);
    EXPECT_TRUE(adres.fragment().isEmpty());
    const QUrlQuery vraag(adres);
    EXPECT_EQ(vraag.queryItemValue(u"partner"_s, QUrl::FullyDecoded), u"a&lang=XX#b c"_s);
    EXPECT_EQ(vraag.allQueryItemValues(u"lang"_s), QStringList{u"EN"_s});
}

} // namespace
