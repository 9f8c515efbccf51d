#include "gedcom/GedcomBronvermelding.h"

#include "gedcom/GedcomDatumtekst.h"

#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace GedcomBronvermelding {

namespace {

constexpr char16_t Persoonslabel[] = u"Bron in GEDCOM";
constexpr char16_t Naamlabel[] = u"Bron van de naam in GEDCOM";

}

QString Regel(const Vermelding& vermelding)
{
    QString bron = vermelding.bron;
    bron.replace(u"\r\n"_s, u" "_s).replace(u'\r', u' ').replace(u'\n', u' ');
    QString regel = QString::fromUtf16(vermelding.naam ? Naamlabel : Persoonslabel);
    if (vermelding.zekerheid >= 0)
        regel += u" (zekerheid "_s + QString::number(vermelding.zekerheid) + u')';
    return regel + u": "_s + bron.trimmed();
}

std::optional<Vermelding> LeesRegel(QStringView regel)
{
    Vermelding v;
    QStringView rest;
    if (regel.startsWith(Naamlabel)) {
        v.naam = true;
        rest = regel.sliced(QStringView(Naamlabel).size());
    } else if (regel.startsWith(Persoonslabel)) {
        rest = regel.sliced(QStringView(Persoonslabel).size());
    } else {
        return std::nullopt;
    }
    if (rest.startsWith(u" (zekerheid ")) {
        const qsizetype sluit = rest.indexOf(u"): ");
        if (sluit < 0)
            return std::nullopt;
        bool getal = false;
        v.zekerheid = rest.sliced(12, sluit - 12).toInt(&getal);
        if (!getal || v.zekerheid < 0)
            return std::nullopt;
        rest = rest.sliced(sluit + 1);
    }
    if (!rest.startsWith(u": ") || rest.size() <= 2)
        return std::nullopt;
    v.bron = rest.sliced(2).toString();
    return v;
}

void Neem(QString& notitie, const std::function<bool(const Vermelding&)>& neem)
{
    if (!notitie.contains(u" GEDCOM"))
        return;
    std::vector<std::pair<qsizetype, qsizetype>> genomen;
    for (const GedcomDatumtekst::Notitieregel& r : GedcomDatumtekst::Regels(notitie)) {
        const std::optional<Vermelding> v = LeesRegel(r.tekst);
        if (v && neem(*v))
            genomen.emplace_back(r.begin, r.volgende);
    }
    if (!genomen.empty())
        notitie = GedcomDatumtekst::ZonderRegels(notitie, genomen);
}

} // namespace GedcomBronvermelding
