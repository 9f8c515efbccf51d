#pragma once
// The fixture of the main-window unit tests that work on a tree: the dialog test
// environment with a fresh empty tree opened as the open database. A test's own SetUp
// calls SetUp() through ASSERT_NO_FATAL_FAILURE first; its TearDown lets go of what uses
// the tree before it calls TearDown().

#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "ui/base/DialoogTesthulp.h"
#include "util/Nskestrum.h"

#include <gtest/gtest.h>

#include <memory>

class Boomomgeving : public Dialoogtest::Omgeving {
protected:
    void SetUp() override
    {
        Dialoogtest::Omgeving::SetUp();
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        Nskestrum::OpenDatabase = db.get();
    }
    void TearDown() override
    {
        Nskestrum::OpenDatabase = nullptr;
        db.reset();
        Dialoogtest::Omgeving::TearDown();
    }

    Databasetest::Testboom boom;
    std::unique_ptr<ClsDatabase> db;
};
