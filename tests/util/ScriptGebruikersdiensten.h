#pragma once
// User services for tests: records every message, question and progress step, answers
// questions from a queue (the default button when it is empty) and keeps remembered
// answers in memory. Installed for its lifetime (the previous services come back after), or
// taken into a whole set of test services (ClsTestdiensten).

#include "platform/ClsDiensten.h"
#include "util/ClsGebruikersdiensten.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <mutex>

class ScriptGebruikersdiensten : public ClsGebruikersdiensten {
public:
    struct Melding {
        Meldingsoort soort;
        QString titel;
        QString tekst;
        int autoSluitenMs;
    };
    struct Antwoordregel {
        int antwoord;             // Antwoord::Ja, Nee or Annuleer
        bool onthouden = false;   // the check box ticked
    };

    ScriptGebruikersdiensten()
        : m_vorige(vervangDienst(&ClsDiensten::gebruikersdiensten, static_cast<ClsGebruikersdiensten*>(this))),
          m_geinstalleerd(true)
    {
    }
    // Not installed: a whole set of services takes it in (ClsTestdiensten).
    struct NietInstalleren {};
    explicit ScriptGebruikersdiensten(NietInstalleren) : m_vorige(nullptr), m_geinstalleerd(false) {}
    ~ScriptGebruikersdiensten() override
    {
        if (m_geinstalleerd)
            vervangDienst(&ClsDiensten::gebruikersdiensten, m_vorige);
    }
    ScriptGebruikersdiensten(const ScriptGebruikersdiensten&) = delete;
    ScriptGebruikersdiensten& operator=(const ScriptGebruikersdiensten&) = delete;

    void antwoord(int antwoord, bool onthouden = false)
    {
        const std::lock_guard grendel(m_mutex);
        m_antwoorden.append({antwoord, onthouden});
    }

    QList<Melding> meldingen() const { const std::lock_guard g(m_mutex); return m_meldingen; }
    QList<ClsVraag> vragen() const { const std::lock_guard g(m_mutex); return m_vragen; }
    QStringList voortgang() const { const std::lock_guard g(m_mutex); return m_voortgang; }
    int aantalVerwerkingen() const { const std::lock_guard g(m_mutex); return m_verwerkingen; }
    int aantalVerversingen() const { const std::lock_guard g(m_mutex); return m_verversingen; }
    QMap<int, int> onthouden() const { const std::lock_guard g(m_mutex); return m_onthouden; }
    void zetOnthouden(int vraagnummer, int antwoord)
    {
        const std::lock_guard grendel(m_mutex);
        m_onthouden[vraagnummer] = antwoord;
    }

    void toonMelding(Meldingsoort soort, const QString& titel, const QString& tekst, int autoSluitenMs) override
    {
        const std::lock_guard grendel(m_mutex);
        m_meldingen.append({soort, titel, tekst, autoSluitenMs});
    }

    int stelVraag(const ClsVraag& vraag, bool* onthouden) override
    {
        const std::lock_guard grendel(m_mutex);
        m_vragen.append(vraag);
        Antwoordregel regel{vraag.neeStandaard ? Antwoord::Nee : Antwoord::Ja, false};
        if (!m_antwoorden.isEmpty())
            regel = m_antwoorden.takeFirst();
        if (onthouden)
            *onthouden = regel.onthouden && vraag.onthoudmodus != -1;
        return regel.antwoord;
    }

    int onthoudenAntwoord(int vraagnummer) override
    {
        const std::lock_guard grendel(m_mutex);
        return m_onthouden.value(vraagnummer, -1);
    }

    void onthoudAntwoord(int vraagnummer, int antwoord) override
    {
        const std::lock_guard grendel(m_mutex);
        m_onthouden[vraagnummer] = antwoord;
    }

    void startVoortgang(const QString& tekst, int maximum) override
    {
        const std::lock_guard grendel(m_mutex);
        m_voortgang.append(QStringLiteral("start %1 %2").arg(maximum).arg(tekst));
    }

    void stapVoortgang(int positie, const QString& tekst) override
    {
        const std::lock_guard grendel(m_mutex);
        m_voortgang.append(QStringLiteral("stap %1 %2").arg(positie).arg(tekst));
    }

    void eindeVoortgang() override
    {
        const std::lock_guard grendel(m_mutex);
        m_voortgang.append(QStringLiteral("einde"));
    }

    void verwerkWachtendeGebeurtenissen() override
    {
        const std::lock_guard grendel(m_mutex);
        ++m_verwerkingen;
    }

    void vensterVerversen() override
    {
        const std::lock_guard grendel(m_mutex);
        ++m_verversingen;
    }

private:
    ClsGebruikersdiensten* m_vorige;
    bool m_geinstalleerd;
    mutable std::mutex m_mutex;
    QList<Antwoordregel> m_antwoorden;
    QList<Melding> m_meldingen;
    QList<ClsVraag> m_vragen;
    QStringList m_voortgang;
    QMap<int, int> m_onthouden;
    int m_verwerkingen = 0;
    int m_verversingen = 0;
};
