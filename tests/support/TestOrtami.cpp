#include "TestOrtami.h"

#include "DosyaKonumlari.h"
#include "KavSqlOnbellek.h"
#include "KavSqlite.h"
#include "KurulumAyarlari.h"
#include "Static.h"

#include <QSqlDatabase>
#include "TestYollari.h"

TestOrtami::TestOrtami(bool veritabaniAc)
{
    DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(m_dir.path()));
    // Tests run as an installation with the sample installation file.
    KurulumAyarlari::dosyadanYukle(TestYollari::kaynak(QStringLiteral("/assets/kurulum.sample.json")));
    Static::ayarlarJson().clear();
    Static::ayarlarJsonSistem().clear();
    if (veritabaniAc)
        KavSqlite().createAndOpenDatabase();
}

TestOrtami::~TestOrtami()
{
    KavSql::baglantiyiKapat(veritabani());
    DosyaKonumlari::ayarla(nullptr);
}

QString TestOrtami::veritabaniYolu() const
{
    return KavSqlite::veritabaniYolu();
}
