#pragma once
// A tree view for the tests of the notes tree: nodes in a plain list in pre-order, each
// with its parent's index.

#include "store/ClsBoomweergave.h"

#include <QString>
#include <QStringList>
#include <vector>

class NepBoomweergave : public ClsBoomweergave {
public:
    struct Knoop {
        int64_t ouder = -1;
        QString bijschrift;
        uint32_t data = 0;
        bool uitgeklapt = false;
        bool uitgeklaptGezet = false;
    };

    // Adds a node in pre-order and gives its index.
    uint32_t voeg(int64_t ouder, const QString& bijschrift, uint32_t data, bool uitgeklapt = false)
    {
        const uint32_t i = voegKnoopToe(ouder, bijschrift, data);
        m_knopen[i].uitgeklapt = uitgeklapt;
        return i;
    }

    uint32_t aantalKnopen() const override { return static_cast<uint32_t>(m_knopen.size()); }
    QString bijschrift(uint32_t index) const override { return m_knopen.at(index).bijschrift; }
    uint32_t data(uint32_t index) const override { return m_knopen.at(index).data; }
    uint32_t aantalKinderen(uint32_t index) const override
    {
        uint32_t n = 0;
        for (const Knoop& k : m_knopen)
            n += k.ouder == int64_t(index);
        return n;
    }
    bool isUitgeklapt(uint32_t index) const override { return m_knopen.at(index).uitgeklapt; }

    void maakLeeg() override { m_knopen.clear(); }
    uint32_t voegKnoopToe(int64_t ouder, const QString& bijschrift, uint32_t data) override
    {
        m_knopen.push_back(Knoop{ouder, bijschrift, data, false, false});
        return static_cast<uint32_t>(m_knopen.size() - 1);
    }
    void zetUitgeklapt(uint32_t index, bool uitgeklapt) override
    {
        m_knopen.at(index).uitgeklapt = uitgeklapt;
        m_knopen.at(index).uitgeklaptGezet = true;
    }

    const std::vector<Knoop>& knopen() const { return m_knopen; }

    // One line per node: depth marks, caption, data, expanded; for comparing two trees.
    QStringList beschrijving() const
    {
        QStringList regels;
        for (const Knoop& k : m_knopen) {
            int diepte = 0;
            for (int64_t o = k.ouder; o >= 0; o = m_knopen[size_t(o)].ouder)
                ++diepte;
            regels << QString(diepte, u'.') + k.bijschrift + u' ' + QString::number(k.data) + (k.uitgeklapt ? QStringLiteral(" +") : QStringLiteral(" -"));
        }
        return regels;
    }

private:
    std::vector<Knoop> m_knopen;
};
