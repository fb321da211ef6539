#pragma once

#include <QString>
#include <QStringList>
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

    // The error log's entries: their file names, and the text of those written since `once`.
    static QStringList hataGunlukleri();
    static QString yeniHataGunlukleri(const QStringList &once);
    // An address where nothing listens: a port that was free a moment ago.
    static QString kapaliAdres();

private:
    QTemporaryDir m_dir;
};
