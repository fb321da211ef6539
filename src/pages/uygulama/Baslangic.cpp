#include "Baslangic.h"

#include "BllKullanici.h"
#include "BllSayfa.h"
#include "BllServisBilgisi.h"
#include "KavHata.h"
#include "KavLocalStorage.h"
#include "KavSqlite.h"
#include "OrtakNative.h"
#include "Static.h"
#include "Sync.h"

#include <QLocale>

QString Baslangic::pencereDili()
{
    const QStringList diller = QLocale::system().uiLanguages();
    const QString ilk = diller.isEmpty() ? QLocale::system().name() : diller.first();
    return dilKodu(ilk);
}

QString Baslangic::dilKodu(const QString &uiLanguage)
{
    return QLocale(uiLanguage).name().section(QLatin1Char('_'), 0, 0);
}

bool Baslangic::ilkKurulumGerekli()
{
    return BllServisBilgisi().getAll({}, 1).isEmpty() || BllKullanici().getAll({}, 1).isEmpty()
        || BllSayfa().getAll({}, 1).isEmpty();
}

QCoro::Task<void> Baslangic::init(QString pencereDiliKodu)
{
    KavLocalStorage depo;
    const QString culture = depo.culture(pencereDiliKodu);
    if (!Static::dilDosyasiYukle(culture))
        throw KavHata(QStringLiteral("Dil dosyası okunamadı: ") + culture);
    KavSqlite().createAndOpenDatabase();
    Sync sync;
    co_await sync.veritabaniHazirla(false);
    ilkKurulum() = ilkKurulumGerekli();
    if (!ilkKurulum())
        ortakNative();
}
