#pragma once

#include <QString>
#include <QStringList>

// The database file: opening it, creating every missing table, and the reset that drops
// the tables whose contents come from the service.
class KavSqlite
{
public:
    static QString veritabaniYolu();

    // Opens (or reuses) the one connection and creates every missing table in one
    // transaction. Throws VeritabaniHatasi when the file cannot be opened or created.
    void createAndOpenDatabase();

    static QString ortakAlanlarGetir();
    static QStringList olusturmaMetinleri();
    static const QStringList &sifirlanacakTablolar();

    // Drops the resettable tables in one transaction; nothing is recreated here.
    void sifirlanacakTablolariSil();
};
