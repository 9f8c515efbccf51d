#pragma once
// Holds a bulk entry of the tree (ClsDatabase::beginBulkinvoer) for the length of a scope and
// ends it on every way out, a stop, an error and an exception included, so that no list is
// left out of order. A guard made while another holds the entry leaves it to that one.

#include "database/ClsDatabase.h"
#include "util/ClsLog.h"

#include <exception>

class ClsBulkinvoer {
public:
    explicit ClsBulkinvoer(ClsDatabase& database) : m_database(database), m_eigen(database.beginBulkinvoer()) {}

    ~ClsBulkinvoer()
    {
        try {
            beeindig();
        } catch (const std::exception& fout) {
            // A destructor cannot pass it on; the lists are no longer appended to either way.
            ClsLog::Instantie().Fout(QStringLiteral("Sorteren na invoer mislukt: ") + QString::fromUtf8(fout.what()));
        }
    }

    // Ends the entry now (sorting the lists); false when the person links could not be
    // stored, a failed sort is raised to the caller.
    bool beeindig()
    {
        if (!m_eigen)
            return true;
        m_eigen = false;
        return m_database.beeindigBulkinvoer();
    }

    ClsBulkinvoer(const ClsBulkinvoer&) = delete;
    ClsBulkinvoer& operator=(const ClsBulkinvoer&) = delete;

private:
    ClsDatabase& m_database;
    bool m_eigen;
};
