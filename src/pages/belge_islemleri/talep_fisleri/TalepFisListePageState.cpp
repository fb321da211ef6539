/*
 * Lists the demand slips between two dates and changes one slip's status through the service. Each
 * request waits without blocking the page, so the object is checked for being alive before its
 * rows are touched. The editor's return leads back into the same load.
 */
#include "TalepFisListePageState.h"

#include "KavDeger.h"
#include "KavHttp.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "SayfaKayitlari.h"
#include "sevk_islemleri/SevkIslemleriBack.h"

TalepFisListePageState::TalepFisListePageState(QObject *parent)
    : QObject(parent)
    , tarih1(QDateTime::currentDateTime())
    , tarih2(tarih1)
{
}

QCoro::Task<void> TalepFisListePageState::talepFisleriMetod()
{
    QPointer<TalepFisListePageState> ben(this);
    const KavHttp::Form form { { L("tarih1"), KavTarih::servisMetni(tarih1) },
        { L("tarih2"), KavTarih::servisMetni(tarih2) } };
    KavHttp http;
    const IslemSonucu s = co_await http.httpPost(L("/Belge/TalepFisleri"), form);
    if (!ben)
        co_return;
    const std::optional<QList<QVariantMap>> l = SevkIslemleriBack::satirlar(s.SonucJSON);
    // An empty list is a good answer and clears the rows; only an answer that is no list sets the
    // error.
    yuklemeHatasi = !l;
    if (l)
        satirlar = *l;
    Q_EMIT degisti();
}

QCoro::Task<void> TalepFisListePageState::talepDurumGuncelle(int sira)
{
    QPointer<TalepFisListePageState> ben(this);
    if (sira < 0 || sira >= satirlar.size())
        co_return;
    const qint64 ref = KavDeger::tamsayi(satirlar.at(sira).value(L("LOGICALREF")), -1);
    const KavHttp::Form form { { L("fisID"), QString::number(ref) } };
    KavHttp http;
    const IslemSonucu s = co_await http.httpPost(L("/Belge/TalepFisDurumDegistir"), form);
    if (!ben)
        co_return;
    // the list may have been read again meanwhile: the row is found by its key
    int i = -1;
    // The defaults differ, -1 for the tapped row and -2 here, so two rows without a readable key
    // do not match.
    for (int j = 0; j < satirlar.size(); ++j)
        if (KavDeger::tamsayi(satirlar.at(j).value(L("LOGICALREF")), -2) == ref)
            i = j;
    if (s.kod() == 1 && i >= 0) {
        satirlar[i].insert(L("STATUS"), s.SonucJSON);
        Q_EMIT degisti();
        co_return;
    }
    if (s.kod() != 1)
        co_await m_dialogs.islemdeHataOlustu();
}

QCoro::Task<void> TalepFisListePageState::talepFisYonetimPage(std::optional<QVariantMap> satir)
{
    QPointer<TalepFisListePageState> ben(this);
    QVariantMap a;
    if (satir)
        a.insert(L("fis"), *satir);
    co_await SayfaKayitlari::ac(baglam, L("TalepFisYonetimPage"), a);
    if (!ben)
        co_return;
    co_await talepFisleriMetod();
}
