#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

// A fresh data folder for one test: database, key-value store and log folder under a
// temporary root, installed as the file locations; optionally the database opened.
class TestOrtami
{
public:
    explicit TestOrtami(bool veritabaniAc = true);
    ~TestOrtami();

    QString kok() const { return m_dir.path(); }
    QString veritabaniYolu() const;

private:
    QTemporaryDir m_dir;
};
