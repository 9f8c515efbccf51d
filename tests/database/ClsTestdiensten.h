#pragma once
// A complete set of fake services for a test, installed in one line for the test's lifetime;
// the previous set comes back after:
//     const ClsTestdiensten diensten;                                every service a fake
//     const ClsTestdiensten diensten({.vensteraanroepen = &keuze});  the test's own where given
// A service the test gives wins; every other one is a fake: user services that record and
// answer from a script (gebruiker()), window calls that choose nothing, online services that
// build no request, selection services without rules, a folder chooser that chooses nothing,
// a shell that records what it was asked to open or start (geopend(), gestart()) and sees no
// Shift. The translation lookup, the person colour, the generation prefix, the tree packer
// and the file services stay those installed before (the test program's own, or a scope's
// failing files), as they are no outside world to fake.

#include "database/ClsOnlinediensten.h"
#include "database/ClsSelectiediensten.h"
#include "database/ClsVensteraanroepen.h"
#include "platform/ClsDiensten.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QStringList>
#include <QUrl>

class ClsTestdiensten {
public:
    explicit ClsTestdiensten(ClsDiensten eigen = {}) : m_installatie(aangevuld(std::move(eigen))) {}
    ClsTestdiensten(const ClsTestdiensten&) = delete;
    ClsTestdiensten& operator=(const ClsTestdiensten&) = delete;

    ScriptGebruikersdiensten& gebruiker() { return m_gebruiker; }
    const QList<QUrl>& geopend() const { return m_geopend; }
    const QStringList& gestart() const { return m_gestart; }

private:
    class GeenOnline final : public ClsOnlinediensten {
    public:
        Namenblok FillNames(ClsDatabase&, const ClsPersoonRecord&) override { return {}; }
        std::optional<QString> BuildRequest(ClsDatabase&, const ClsPersoonRecord&, const Namenblok&) override
        {
            return std::nullopt;
        }
    };
    class GeenSelectie final : public ClsSelectiediensten {
    public:
        std::unique_ptr<ClsGroepselectie> LoadGroupRules(ClsDatabase&, uint32_t) override { return nullptr; }
        QString ConditieBeschrijving(const ClsConditieRecord&) override { return {}; }
    };

    ClsDiensten aangevuld(ClsDiensten d)
    {
        const auto vooraf = Diensten();
        if (d.gebruikersdiensten == nullptr)
            d.gebruikersdiensten = &m_gebruiker;
        if (d.vertaling == nullptr)
            d.vertaling = vooraf->vertaling;
        if (!d.mapkiezer)
            d.mapkiezer = [](QObject*, const QString&, const QString&, QString&) { return false; };
        if (!d.stamboompakker)
            d.stamboompakker = vooraf->stamboompakker;
        if (d.persoonkleur == nullptr)
            d.persoonkleur = vooraf->persoonkleur;
        if (d.generatievoorvoegsel == nullptr)
            d.generatievoorvoegsel = vooraf->generatievoorvoegsel;
        if (d.vensteraanroepen == nullptr)
            d.vensteraanroepen = &m_vensters;
        if (d.onlinediensten == nullptr)
            d.onlinediensten = &m_online;
        if (d.selectiediensten == nullptr)
            d.selectiediensten = &m_selectie;
        if (!d.opener)
            d.opener = [this](const QUrl& adres) {
                m_geopend.append(adres);
                return true;
            };
        if (!d.starter)
            d.starter = [this](const QString& programma, const QStringList& argumenten) {
                m_gestart.append((QStringList{programma} + argumenten).join(u' '));
                return true;
            };
        if (d.bestandsdiensten == nullptr)
            d.bestandsdiensten = vooraf->bestandsdiensten;
        if (!d.shiftbron)
            d.shiftbron = [] { return false; };
        return d;
    }

    ScriptGebruikersdiensten m_gebruiker{ScriptGebruikersdiensten::NietInstalleren{}};
    ClsVensteraanroepen m_vensters;
    GeenOnline m_online;
    GeenSelectie m_selectie;
    QList<QUrl> m_geopend;
    QStringList m_gestart;
    ClsDienstenInstallatie m_installatie;
};
