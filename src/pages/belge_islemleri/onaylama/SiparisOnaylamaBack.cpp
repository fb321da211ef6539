/*
 * Runs the order approval flow against the service: it fetches the rows a filter selects, sends a
 * decision on one row and edits the filter in a dialog. belgeKaydetPratik() splits decisions
 * between yetkiliyeGonder(), which posts a reference to the row, and belgeKaydet(), which posts
 * the whole row with its new STATUS. Both tell the user the outcome in an alert, may start a
 * notification on success without waiting for it, and return a bool. The list call shows nothing
 * itself and reports failure by exception. The decision methods hold the parent widget by
 * QPointer, because dialogs and requests suspend them.
 */
#include "SiparisOnaylamaBack.h"

#include "BaseRepository.h"
#include "BllBildirim.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KwDialogs.h"
#include "KwDiyalog.h"
#include "KwDropdownButtonFormField.h"
#include "KwIkon.h"
#include "KwInputFieldV2.h"
#include "KwKaydedilmemis.h"
#include "KwSinyal.h"
#include "KwTema.h"
#include "Ortak.h"
#include "Static.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>

namespace {

// Reads a whole number from a JSON number or from text. A number loses its fraction (2.9 gives 2),
// text is trimmed first (" 12 " gives 12), and text such as "2.5" or an empty one gives nullopt
// rather than 0.
std::optional<qint64> tamsayi(const QVariant &v)
{
    if (KavJson::sayiMi(v))
        return qint64(v.toDouble());
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional(n) : std::nullopt;
}

QString sayiMetni(const QVariant &v, const QString &yoksa)
{
    const auto n = tamsayi(v);
    return n ? QString::number(*n) : yoksa;
}

// Not awaited by the decision: the sender lives in this frame until it is done.
QCoro::Task<void> bildirimBaslat(QList<qint64> satisElemanlari)
{
    const auto bildirim = std::make_unique<BllBildirim>();
    co_await bildirim->bildirimGonder(6, {}, QString(), -1, QString(), satisElemanlari);
}

// Tries the form with a space and milliseconds, then ISO 8601 with a T; if neither fits, the
// result is an invalid date-time, not an error.
QDateTime tarihOku(const QString &metin)
{
    QDateTime t = QDateTime::fromString(metin, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (!t.isValid())
        t = QDateTime::fromString(metin, Qt::ISODateWithMs);
    return t;
}

// The picked day, at midnight, goes into the filter; cancelling keeps the old one.
QCoro::Task<void> tarihSec(QPointer<QToolButton> dugme, QString ad, SiparisOnaylamaBack::Filtre *filtre)
{
    KwDialogs dlg;
    const std::optional<QDate> secilen = co_await dlg.dateTimePicker(dugme);
    // the button lives in the filter dialog, which the caller's map outlives
    if (!dugme || !secilen || !secilen->isValid())
        co_return;
    filtre->insert(ad, KavTarih::servisMetni(QDateTime(*secilen, QTime(0, 0))));
    dugme->setText(Ortak::tarihGoster(QDateTime(*secilen, QTime(0, 0))));
}

QFrame *ayrac()
{
    auto *c = new QFrame;
    c->setFrameShape(QFrame::HLine);
    c->setFrameShadow(QFrame::Sunken);
    return c;
}

QLabel *ikonEtiketi(char16_t glif, const QColor &renk)
{
    auto *l = new QLabel;
    l->setPixmap(KwIkon::pixmap(glif, renk, 22));
    return l;
}

} // namespace

SiparisOnaylamaBack::SiparisOnaylamaBack(QObject *parent)
    : QObject(parent)
{
}

SiparisOnaylamaBack::Filtre SiparisOnaylamaBack::varsayilanFiltre()
{
    // One reading of the clock serves both ends, so tarih1 lies 604800 seconds, 7 times 86400,
    // before tarih2.
    const QDateTime simdi = QDateTime::currentDateTime();
    return { { L("tarih1"), KavTarih::servisMetni(simdi.addSecs(-604800)) }, { L("tarih2"), KavTarih::servisMetni(simdi) },
        { L("aranan"), QString() }, { L("slsman_ref"), L("-1") }, { L("status"), L("1") }, { L("specode"), QString() },
        { L("cari_id"), L("-1") }, { L("skip"), L("-1") },
        { L("take"), QString::number(BaseRepository(L("VW_ORDER_FICHE")).listAmount()) }, { L("yetkiliID"), L("-1") } };
}

QCoro::Task<QList<QVariantMap>> SiparisOnaylamaBack::sistemSiparisListesi(Filtre filtre)
{
    // the frame owns the client: the call may outlive this object
    KavHttp http;
    const IslemSonucu s = co_await http.httpPost(L("/Belge/LogoSiparisListesi"), filtre);
    // Both conditions must hold: an accepted code whose body is not a list throws as well,
    // carrying the service's message, so an empty result means an empty list and not a failure.
    if (!KavHttp::kodKabulEdilir(s.kod()) || s.SonucJSON.typeId() != QMetaType::QVariantList)
        throw SiparisListesiGelmedi(s.mesaj());
    QList<QVariantMap> satirlar;
    for (const QVariant &v : s.SonucJSON.toList()) {
        // One entry that is no object rejects the whole list, so a caller never gets a partial
        // one.
        if (v.typeId() != QMetaType::QVariantMap)
            throw SiparisListesiGelmedi(QString());
        satirlar << v.toMap();
    }
    co_return satirlar;
}

QCoro::Task<bool> SiparisOnaylamaBack::belgeKaydetPratik(
    int karar, QVariantMap satir, QWidget *context, bool guncelleme)
{
    // Handing on is split off first because it leaves STATUS as it was. For the rest the code is
    // written into the coroutine's own copy of the row, for instance 4 for Onayla, and the
    // caller's row stays unchanged.
    if (karar == YetkiliyeGonder)
        co_return co_await yetkiliyeGonder(satir, context);
    satir.insert(L("STATUS"), karar);
    co_return co_await belgeKaydet(satir, context, guncelleme);
}

QCoro::Task<bool> SiparisOnaylamaBack::yetkiliyeGonder(QVariantMap satir, QWidget *context)
{
    QPointer<QWidget> baglam(context);
    const QVariantMap ben = m_store.personel();
    // yetkiliID falls back to -1 when PARENT_ID is no whole number. LOGICALREF falls back to its
    // own text, so an unusual reference is still sent as it stands.
    const KavHttp::Form form { { L("yetkiliID"), sayiMetni(ben.value(L("PARENT_ID")), L("-1")) },
        { L("kaynakRef"), sayiMetni(satir.value(L("LOGICALREF")), satir.value(L("LOGICALREF")).toString()) },
        { L("islemTuru"), L("1") } };
    KavHttp http;
    const IslemSonucu s = co_await http.httpPost(L("/Kullanici/YetkiliOnayaGonder"), form);
    KwDialogs d;
    const auto kod = tamsayi(s.SonucJSON);
    // An empty optional is unequal to 1, so a payload without a whole number ends in the error
    // branch below.
    if (kod == 1) {
        co_await d.showAlert(
            baglam, Static::getLangData(L("bilgi")), Static::getLangData(L("talep_gonderildi")), false);
        bildirimBaslat({});
        co_return true;
    }
    // a conditional inside a co_await expression is miscompiled by GCC 12: decide first
    // the payload's code is the service's word on the request
    IslemSonucu karar = s;
    // Only a call that counts as successful has its result code replaced by the payload's, or by
    // 99 when the payload holds no whole number. A failed call keeps its own code for the error
    // text.
    if (s.basarili())
        karar.Sonuc = kod.value_or(99);
    const QString mesaj = kod == 2 ? Static::getLangData(L("daha_once_onaya_gonderilmis"))
                                   : kwIslemHatasi(Static::getLangData(L("islem_hata")), karar);
    co_await d.showAlert(baglam, Static::getLangData(L("uyari")), mesaj, false);
    co_return false;
}

QCoro::Task<bool> SiparisOnaylamaBack::belgeKaydet(QVariantMap satir, QWidget *context, bool guncelleme)
{
    QPointer<QWidget> baglam(context);
    KwDialogs d;
    QString aciklama;
    // Only a refusal that replaces an order asks; a plain refusal and an approval are posted with
    // an empty reason. The loop ends on a non-blank text alone: spaces trim to nothing and bring
    // the question back.
    if (tamsayi(satir.value(L("STATUS"))) == Reddet && guncelleme) {
        // The edited copy is already saved locally: the old order must not stay live for
        // want of a reason, so the question comes back until one is given.
        for (;;) {
            aciklama = (co_await d.metinSor(baglam, Static::getLangData(QStringLiteral("Açıklama")),
                            Static::getLangData(QStringLiteral("Lütfen ret sebebini belirtiniz.")), 123))
                           .trimmed();
            if (!aciklama.isEmpty())
                break;
            co_await d.showAlert(baglam, Static::getLangData(QStringLiteral("Uyarı")),
                Static::getLangData(QStringLiteral("Ret sebebini belirtmeniz gerekmektedir.")), false);
        }
    }
    const KavHttp::Form form { { L("logo_siparis_json"), QString::fromUtf8(KavJson::yaz(satir)) },
        { L("onay_ret_aciklama"), aciklama } };
    // Kept before the request goes out, so sonKarar() and sonAciklama() describe the decision even
    // when the service then rejects it.
    m_sonKarar = satir;
    m_sonAciklama = aciklama;
    KavHttp http;
    const IslemSonucu s = co_await http.httpPost(L("/Belge/LogoSiparisEkleGuncelle"), form);
    if (s.Sonuc == 1) {
        QList<qint64> satisElemani;
        if (const auto ref = tamsayi(satir.value(L("SALESMANREF"))))
            satisElemani << *ref;
        // without a salesman nobody is named, and the notifier would pick its own recipients
        if (!satisElemani.isEmpty())
            bildirimBaslat(satisElemani);
        co_await d.showAlert(
            baglam, Static::getLangData(L("uyari")), Static::getLangData(L("islem_basariyla_tamamlandi")), false);
        co_return true;
    }
    qWarning() << "Sipariş kararı kaydedilemedi:" << s.kod() << s.mesaj();
    const QString mesaj = kwIslemHatasi(Static::getLangData(L("islem_hata")), s);
    co_await d.showAlert(baglam, Static::getLangData(L("uyari")), mesaj, false);
    co_return false;
}

// The decision outranks the person: STATUS 2 is red and 4 green whatever yetkili holds. Otherwise
// a yetkili of -2 or lower is black and -1 or higher orange; one that cannot be read counts as -99
// and so is black.
QColor SiparisOnaylamaBack::renkGetir(const QVariant &yetkili, int status)
{
    if (status == Reddet)
        return kirmizi();
    if (status == Onayla)
        return yesil();
    const qint64 onaylayan = tamsayi(yetkili).value_or(-99);
    if (onaylayan <= -2)
        return siyah();
    return turuncu();
}

QCoro::Task<void> SiparisOnaylamaBack::filtre(QString iconId, Filtre &filtre, QWidget *context)
{
    // Loaded before the icon is checked, so kullanicilar() is refreshed even when no dialog opens.
    m_kullanicilar = m_kullanici.personellerDDDynamicList();
    if (iconId != L("iconFiltre"))
        co_return;
    QPointer<KwDiyalog> d = new KwDiyalog(context ? context : KwDialogs::dContext(), true);
    d->cerceveli();
    d->setObjectName(L("siparisFiltresi"));
    auto *kok = new QVBoxLayout(d);

    auto *baslik = new QHBoxLayout;
    baslik->addWidget(ikonEtiketi(KwIkon::filtre, turuncu()));
    auto *metin = new QLabel(Static::getLangData(L("Filter")));
    metin->setAlignment(Qt::AlignCenter);
    baslik->addWidget(metin, 1);
    auto *tamam = new QToolButton;
    tamam->setObjectName(L("filtreTamam"));
    tamam->setIcon(KwIkon::ikon(KwIkon::onay, Static::renkGetir()));
    QObject::connect(tamam, &QToolButton::clicked, d, &QDialog::accept);
    baslik->addWidget(tamam);
    kok->addLayout(baslik);

    for (const char *anahtar : { "tarih1", "tarih2" }) {
        const QString ad = QString::fromLatin1(anahtar);
        auto *satir = new QHBoxLayout;
        satir->addWidget(ikonEtiketi(KwIkon::takvim, QColor(0x75, 0x75, 0x75)));
        auto *tarih = new QToolButton;
        tarih->setObjectName(ad);
        tarih->setAutoRaise(true);
        tarih->setText(Ortak::tarihGoster(tarihOku(filtre.value(ad))));
        // tarihSec() is not awaited, so the click handler returns while the picker is open; it
        // gets the button as a guarded pointer and the map by address.
        QObject::connect(tarih, &QToolButton::clicked, tarih, [tarih, ad, &filtre] { tarihSec(tarih, ad, &filtre); });
        satir->addWidget(tarih, 1);
        kok->addLayout(satir);
    }
    kok->addWidget(ayrac());

    const QColor yildiz(0x75, 0x75, 0x75);
    const char16_t yildizGlif = KwIkon::glifKodu(L("star"));
    {
        auto *satir = new QHBoxLayout;
        satir->addWidget(ikonEtiketi(yildizGlif, yildiz));
        QVariantList turler;
        for (const QVariant &v : Static::staticListe().value(L("SIPARIS_TURLERI")))
            turler << v;
        KwDropdownButtonFormField::Ayarlar a;
        a.dataItemValue = L("ID");
        a.dataItemText = L("NAME");
        auto *kutu = new KwDropdownButtonFormField(
            filtre.value(L("status")), turler, [&filtre](const QString &v) { filtre.insert(L("status"), v); }, a);
        kutu->setObjectName(L("status"));
        satir->addWidget(kutu, 1);
        kok->addLayout(satir);
    }
    {
        auto *satir = new QHBoxLayout;
        satir->addWidget(ikonEtiketi(yildizGlif, yildiz));
        QVariantList kisiler;
        // k is a copy, so the two added keys do not end up in m_kullanicilar.
        for (QVariantMap k : std::as_const(m_kullanicilar)) {
            // The filter holds slsman_ref as text, so the choice's value is made text in the same
            // form: 7.0 becomes "7", and -1 matches the default filter's "-1".
            const QString deger = sayiMetni(k.value(L("CLIENT_SLSMAN_REF")), QString());
            k.insert(L("DEGER"), deger);
            // the "all" entry's name is a text of ours, a user's name is shown as it is
            const QString ad = k.value(L("CLIENT_NAME")).toString();
            k.insert(L("AD"), deger == QLatin1String("-1") ? Static::getLangData(ad) : ad);
            kisiler << k;
        }
        KwDropdownButtonFormField::Ayarlar a;
        a.dataItemValue = L("DEGER");
        a.dataItemText = L("AD");
        a.labelText = Static::getLangData(L("satis_personeli"));
        auto *kutu = new KwDropdownButtonFormField(
            filtre.value(L("slsman_ref")), kisiler, [&filtre](const QString &v) { filtre.insert(L("slsman_ref"), v); },
            a);
        kutu->setObjectName(L("slsman_ref"));
        satir->addWidget(kutu, 1);
        kok->addLayout(satir);
    }
    kok->addWidget(ayrac());

    KwInputFieldV2::Ayarlar a;
    a.initialValue = filtre.value(L("specode"));
    a.hintText = Static::getLangData(L("SPECODE"));
    a.maxLength = 123;
    a.border = L(" QLineEdit { border: none; }");
    a.onChanged = [&filtre](const QString &v) { filtre.insert(L("specode"), v); };
    auto *ozelKod = new KwInputFieldV2(a);
    ozelKod->setObjectName(L("specode"));
    kok->addWidget(ozelKod);

    d->open();
    // open() returns at once; waiting here keeps the call pending until the dialog ends, which
    // lets a caller reload with the edited map afterwards.
    co_await KwSinyal::bekle(d.data(), &QDialog::finished);
}
