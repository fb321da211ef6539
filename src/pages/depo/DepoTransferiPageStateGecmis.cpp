// The past-transfers tab of the warehouse transfer page.
#include "DepoTransferiPageState.h"

#include "BllDepo.h"
#include "BllSlsman.h"
#include "KavDeger.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KwKaydedilmemis.h"
#include "KwListeCercevesi.h"
#include "SayfaKayitlari.h"
#include "Static.h"

QCoro::Task<void> DepoTransferiPageState::depoTransferFisleri()
{
    // The state can be destroyed while the coroutine waits, so ben is tested before a member is
    // touched again.
    QPointer<DepoTransferiPageState> ben(this);
    // Taken before the request leaves, so every later call makes this one outdated. An outdated
    // call also leaves gecmisYukleniyor alone, which keeps the loading mark until the newest
    // answer comes.
    const quint64 no = m_yuklemeler.basla();
    gecmisYukleniyor = true;
    yenile();
    BllDepo depo;
    const IslemSonucu yanit = co_await depo.depoTransferFisleriCevabi(filtre);
    const QVariant &cevap = yanit.SonucJSON;
    // a slower answer to an earlier filter never replaces the newer one's
    if (!ben || !m_yuklemeler.enYeni(no))
        co_return;
    gecmisYukleniyor = false;
    if (cevap.typeId() == QMetaType::QVariantList) {
        // A service that answers more than was asked must not show other slips as transfers.
        const auto gun = [this](const char *k) {
            // A filter date that cannot be read gives an invalid QDate, which leaves that end of
            // the range open.
            const std::optional<KavTarih> t = KavTarih::oku(filtre.value(L(k)).toString());
            return t ? t->zaman.date() : QDate();
        };
        const QDate ilk = gun("tarih1");
        const QDate son = gun("tarih2");
        QList<QVariantMap> l;
        for (const QVariant &v : cevap.toList()) {
            const QVariantMap f = v.toMap();
            // A row without a TRCODE is kept; only a filled one other than 25 drops it.
            if (!KavDeger::bos(f.value(L("TRCODE"))) && KavDeger::tamsayi(f.value(L("TRCODE")), -1) != 25)
                continue;
            const std::optional<KavTarih> t = KavTarih::oku(f.value(L("DATE_")).toString());
            // Compared by day with both ends included: with tarih2 on 5 March, a slip of 5 March
            // 18:00 stays. A slip whose date cannot be read stays as well.
            if (t && ((ilk.isValid() && t->zaman.date() < ilk) || (son.isValid() && t->zaman.date() > son)))
                continue;
            l << f;
        }
        gecmisFisler = l;
        gecmisHatasi.clear();
        // Rebuilt with each good answer; a failed one leaves the earlier names in place.
        m_personelAdlari.clear();
        for (const QVariantMap &p : BllSlsman().okunurSatisElemanlari())
            m_personelAdlari.insert(KavDeger::tamsayi(p.value(L("LOGICALREF")), -1), p.value(L("DEFINITION_")).toString());
    } else {
        gecmisFisler.reset();
        gecmisHatasi = kwHataNedeni(yanit);
        KwListeCercevesi::yuklemeHatasiniKaydet(Static::getLangData(L("gecmis_transferler")), gecmisHatasi);
    }
    yenile();
}

QCoro::Task<void> DepoTransferiPageState::filtreDegistir(QString anahtar, QVariant deger)
{
    filtre.insert(anahtar, deger.toString());
    co_await depoTransferFisleri();
}

QCoro::Task<void> DepoTransferiPageState::tarihSec(QString anahtar)
{
    QPointer<DepoTransferiPageState> ben(this);
    const std::optional<QDate> gun = co_await m_dialogs.dateTimePicker(baglam);
    if (!ben || !gun)
        co_return;
    co_await filtreDegistir(anahtar, KavTarih::servisMetni(QDateTime(*gun, QTime(0, 0))));
}

QCoro::Task<void> DepoTransferiPageState::fisAc(QVariantMap fis)
{
    const QVariantMap a { { L("belgeTuru"), 4 }, { L("satir"), fis }, { L("onayModu"), false },
        { L("teslimModu"), false } };
    co_await SayfaKayitlari::ac(baglam, L("BelgeDetayOnlinePage"), a);
}

QString DepoTransferiPageState::depoAdi(const QVariant &nr) const
{
    if (!KavDeger::bos(nr)) {
        // The two fallbacks differ on purpose of the comparison: an unreadable number here becomes
        // -2 and one in the list -3, so they never match each other. A real -1 still finds the
        // "seciniz" entry.
        const qint64 n = KavDeger::tamsayi(nr, -2);
        for (const QVariant &v : depolar) {
            const QVariantMap d = v.toMap();
            if (KavDeger::tamsayi(d.value(L("NR")), -3) == n)
                return d.value(L("NAME")).toString();
        }
    }
    return L("- - - - -");
}

QString DepoTransferiPageState::personelAdi(const QVariant &ref) const
{
    // The names are there only after a listing has succeeded; before that, or for an empty name,
    // the number itself is shown, "-1" for a missing reference.
    const qint64 r = KavDeger::tamsayi(ref, -1);
    const QString ad = m_personelAdlari.value(r);
    return ad.isEmpty() ? QString::number(r) : ad;
}
