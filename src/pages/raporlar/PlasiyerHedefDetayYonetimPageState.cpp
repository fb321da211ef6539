/*
 * Keeps one target line as the map that is sent to the service. An existing line is copied in, a
 * new one is built from its target, and the setters change the map in place until kaydet sends it.
 */
#include "PlasiyerHedefDetayYonetimPageState.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "Ortak.h"
#include "Static.h"

#include <QWidget>

PlasiyerHedefDetayYonetimPageState::PlasiyerHedefDetayYonetimPageState(std::optional<QVariantMap> detay, QVariantMap hedef)
{
    if (detay) {
        kayit = *detay;
        const QVariant ad = hedef.value(L("ADI"));
        baslik = ad.isNull() ? QString() : ad.toString();
    } else {
        baslik = Static::getLangData(L("Yeni"));
        // HEDEF_ID and the salesman text come from the target; the fallbacks -1 and empty text
        // apply only when hedef lacks the key.
        kayit = { { L("ID"), qint64(-1) }, { L("HEDEF_ID"), hedef.value(L("ID"), qint64(-1)) },
            { L("HEDEF_DETAY_PERIYOT_ID"), QVariant() }, { L("MODUL"), qint64(-1) }, { L("HEDEFLENEN_TUTAR"), 0.0 },
            { L("SATIS_ELEMANI_ID_ARRAY"), hedef.value(L("SATIS_ELEMANI_ID_ARRAY"), QString()) } };
    }
}

void PlasiyerHedefDetayYonetimPageState::modulSecildi(const QString &deger)
{
    bool ok = false;
    const qint64 m = deger.toLongLong(&ok);
    // "3" is stored as 3, while "abc" or an empty text gives -1, the value a new line starts with.
    kayit.insert(L("MODUL"), ok ? m : qint64(-1));
}

void PlasiyerHedefDetayYonetimPageState::tutarDegisti(double tutar)
{
    kayit.insert(L("HEDEFLENEN_TUTAR"), tutar);
}

double PlasiyerHedefDetayYonetimPageState::tutar() const
{
    return KavDeger::sayi(kayit.value(L("HEDEFLENEN_TUTAR")), 0);
}

QCoro::Task<bool> PlasiyerHedefDetayYonetimPageState::kaydet(QPointer<QWidget> editor)
{
    co_return co_await back.plasiyerHedefDetayEkleGuncelle(kayit, editor);
}
