#include "TahsilatOnaylamaPageState.h"

#include "BaseRepository.h"
#include "BllLog.h"
#include "BllTahsilatOdeme.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTarih.h"
#include "KwDialogs.h"
#include "KwListeCercevesi.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QDateTime>
#include <QDebug>
#include <QPointer>
#include <QWidget>
#include <exception>

namespace {

const QColor kirmizi(0xF4, 0x43, 0x36);
const QColor mavi(0x21, 0x96, 0xF3);

constexpr char16_t krediKartiIkonu = 0xe870; // credit_card
constexpr char16_t belgeIkonu = 0xe5fa; // document_scanner
constexpr char16_t paraIkonu = 0xe57d; // money

QString metin(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

qint64 tamsayi(const QVariant &v, qint64 varsayilan)
{
    if (KavJson::sayiMi(v))
        return qint64(v.toDouble());
    bool ok = false;
    const qint64 n = v.toString().toLongLong(&ok);
    return ok ? n : varsayilan;
}

QString sayiMetni(const QVariant &v)
{
    return QString::number(tamsayi(v, 0));
}

QString tarihGun(const QVariant &v)
{
    QDateTime t = v.toDateTime();
    if (v.typeId() == QMetaType::QString || !t.isValid()) {
        const auto k = KavTarih::oku(metin(v));
        t = k ? k->zaman : QDateTime();
    }
    return t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

std::optional<QVariantMap> jsonHarita(const QVariant &v)
{
    const QString t = metin(v);
    if (t.isEmpty())
        return std::nullopt;
    const QVariant k = KavJson::parse(t.toUtf8());
    if (k.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return k.toMap();
}

// The document numbers the ERP already holds, as the push answered them.
bool varOlanNumaraVar(const QVariant &sonucJson2)
{
    QVariant v = sonucJson2;
    if (v.typeId() == QMetaType::QString)
        v = KavJson::parse(v.toString().toUtf8());
    const QVariant liste = v.toMap().value(QStringLiteral("VAR_OLAN_LISTE"));
    if (liste.typeId() == QMetaType::QVariantList)
        return !liste.toList().isEmpty();
    return !metin(liste).isEmpty() && metin(liste) != QLatin1String("[]");
}

HttpPostSecenekleri yukleniyor()
{
    HttpPostSecenekleri s;
    s.showLoading = true;
    return s;
}

QString kayitMetni(const QVariantMap &kayit)
{
    return QString::fromUtf8(KavJson::yaz(kayit));
}

KavHttp::Form form(const char *alan, const QString &deger)
{
    return { { QLatin1String(alan), deger } };
}

} // namespace

TahsilatOnaylamaPageState::TahsilatOnaylamaPageState(QObject *parent)
    : QObject(parent)
{
    const QDateTime simdi = QDateTime::currentDateTime();
    filtre = { { QStringLiteral("tarih1"), simdi.addSecs(-604800) }, { QStringLiteral("tarih2"), simdi },
        { QStringLiteral("mType"), -1 }, { QStringLiteral("cpType"), -1 }, { QStringLiteral("status"), 0 } };
}

void TahsilatOnaylamaPageState::tutarYaz(int index, double tutar)
{
    if (index >= 0 && index < m_kayitlar.size())
        m_kayitlar[index].insert(QStringLiteral("TOTAL"), Ortak::inputFormatMoney(tutar));
}

KavHttp::Form TahsilatOnaylamaPageState::listeFormu(const QVariantMap &f, const QString &aranan)
{
    return { { QStringLiteral("mType"), sayiMetni(f.value(QStringLiteral("mType"))) },
        { QStringLiteral("cpType"), sayiMetni(f.value(QStringLiteral("cpType"))) },
        { QStringLiteral("aranan"), aranan },
        { QStringLiteral("status"), sayiMetni(f.value(QStringLiteral("status"))) },
        { QStringLiteral("tarih1"), KavTarih::servisMetni(f.value(QStringLiteral("tarih1")).toDateTime()) },
        { QStringLiteral("tarih2"), KavTarih::servisMetni(f.value(QStringLiteral("tarih2")).toDateTime()) } };
}

QCoro::Task<void> TahsilatOnaylamaPageState::tempTahsilatOdemeListesiMetod()
{
    QPointer<TahsilatOnaylamaPageState> ben(this);
    const int bu = ++m_istek;
    KavHttp http;
    const KavHttp::Form f = listeFormu(filtre, aranan);
    const IslemSonucu s = co_await http.httpPost(QStringLiteral("/Belge/TempTahsilatOdemeListesi"), f);
    if (!ben || bu != m_istek)
        co_return;
    if (s.SonucJSON.typeId() != QMetaType::QVariantList) {
        m_yuklenemedi = true; // the shown records stay
        m_hataNedeni = s.mesaj();
        KwListeCercevesi::yuklemeHatasiniKaydet(Static::getLangData(QStringLiteral("Tahsilat Onaylama")), m_hataNedeni);
        Q_EMIT degisti();
        co_return;
    }
    QList<QVariantMap> yeni;
    for (const QVariant &v : s.SonucJSON.toList()) {
        if (v.typeId() != QMetaType::QVariantMap) {
            m_yuklenemedi = true;
            m_hataNedeni.clear();
            KwListeCercevesi::yuklemeHatasiniKaydet(Static::getLangData(QStringLiteral("Tahsilat Onaylama")), {});
            Q_EMIT degisti();
            co_return;
        }
        yeni << v.toMap();
    }
    m_kayitlar = yeni;
    m_yuklenemedi = false;
    Q_EMIT degisti();
}

QCoro::Task<std::optional<QVariantMap>> TahsilatOnaylamaPageState::kayitGetir(KavHttp &http, QVariant id)
{
    const KavHttp::Form f = form("tahsilatOdemeID", sayiMetni(id));
    const IslemSonucu s = co_await http.httpPost(QStringLiteral("/Belge/TempTahsilatOdemeGetirID"), f);
    if (s.SonucJSON.typeId() != QMetaType::QVariantMap || s.SonucJSON.toMap().isEmpty())
        co_return std::nullopt;
    co_return s.SonucJSON.toMap();
}

QCoro::Task<void> TahsilatOnaylamaPageState::tahsilatOdemeOnayla(QWidget *context, QVariantMap satir)
{
    QPointer<TahsilatOnaylamaPageState> ben(this);
    QPointer<QWidget> baglam(context);
    KwDialogs d;
    const bool evet = co_await d.showAlert(baglam, Static::getLangData(QStringLiteral("Uyarı")),
        Static::getLangData(QStringLiteral("Onay işlemi yapılacaktır. Devam etmek istiyor musunuz?")), true);
    if (!evet)
        co_return;
    KavHttp http;
    std::optional<QVariantMap> kayit = co_await kayitGetir(http, satir.value(QStringLiteral("ID")));
    if (!kayit)
        co_return;
    kayit->insert(QStringLiteral("IS_SYNC"), 1);
    kayit->insert(QStringLiteral("STATUS"), 1);
    kayit->insert(QStringLiteral("MODIFIED_USER"), KavLocalStorage().personel().value(QStringLiteral("ID")));
    kayit->insert(QStringLiteral("LAST_MODIFIED_DATE"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    const KavHttp::Form gonderim
        = form("eklenecek_tahsilatlar_odemeler", QString::fromUtf8(KavJson::yaz(QVariantList { *kayit })));
    const IslemSonucu erp
        = co_await http.httpPost(QStringLiteral("/Belge/TahsilatKaydetOfflineKayitlar"), gonderim, yukleniyor());
    if (!erp.basarili()) {
        // Nothing is kept here: the record waits on the service, to be corrected and approved again.
        if (varOlanNumaraVar(erp.SonucJSON2))
            co_await d.showAlert(baglam, Static::getLangData(QStringLiteral("Uyarı")),
                Static::getLangData(
                    QStringLiteral("Fiş numarası kullanımda! Fişi düzeltip belge numarasını güncelleyiniz.")),
                false);
        co_return;
    }
    // Only now is it sent. The service's key belongs to the device that made the record.
    QVariantMap yerel = *kayit;
    yerel.remove(QStringLiteral("PK_ID"));
    try {
        BllTahsilatOdeme().insertOrUpdate(yerel);
    } catch (const std::exception &e) {
        qWarning() << "Onaylanan tahsilat yerelde saklanamadı:" << e.what();
    }
    const KavHttp::Form onayFormu = form("tahsilatOdemeJson", kayitMetni(*kayit));
    const IslemSonucu onay
        = co_await http.httpPost(QStringLiteral("/Belge/TahsilatOdemeOnayla"), onayFormu, yukleniyor());
    if (!onay.basarili()) {
        // the ERP holds the record already: only its mark on the service failed
        qWarning() << "Tahsilat onayı işaretlenemedi:" << onay.kod() << onay.mesaj();
        QString mesaj = Static::getLangData(QStringLiteral("islem_hata")) + QLatin1Char('\n');
        if (!onay.mesaj().trimmed().isEmpty())
            mesaj += onay.mesaj().trimmed() + QLatin1Char('\n');
        mesaj += Static::getLangData(QStringLiteral("Kayıt ERP sistemine gönderildi, onay bilgisi güncellenemedi."));
        BllLog::logError(Static::getLangData(QStringLiteral("Tahsilat Onaylama")) + QStringLiteral(": ") + mesaj);
        co_await d.showAlert(baglam, Static::getLangData(QStringLiteral("uyari")), mesaj, false);
    }
    if (ben)
        co_await tempTahsilatOdemeListesiMetod();
}

QCoro::Task<void> TahsilatOnaylamaPageState::tahsilatOdemeReddet(QWidget *context, QVariantMap satir)
{
    QPointer<TahsilatOnaylamaPageState> ben(this);
    QPointer<QWidget> baglam(context);
    KwDialogs d;
    const bool evet = co_await d.showAlert(baglam, Static::getLangData(QStringLiteral("Uyarı")),
        Static::getLangData(QStringLiteral("Tahsilat reddedilecektir. Devam etmek istiyor musunuz?")), true);
    if (!evet)
        co_return;
    KavHttp http;
    std::optional<QVariantMap> kayit = co_await kayitGetir(http, satir.value(QStringLiteral("ID")));
    if (!kayit)
        co_return;
    kayit->insert(QStringLiteral("STATUS"), 2);
    const KavHttp::Form f = form("tahsilatOdeme", kayitMetni(*kayit));
    const IslemSonucu s
        = co_await http.httpPost(QStringLiteral("/Belge/TempTahsilatOdemeEkleGuncelle"), f, yukleniyor());
    if (!s.basarili())
        co_return;
    KwDialogs::snackBar(Static::getLangData(QStringLiteral("Bilgi")),
        Static::getLangData(QStringLiteral("İşlem başarıyla tamamlandı.")), 2000);
    if (ben)
        co_await tempTahsilatOdemeListesiMetod();
}

QCoro::Task<void> TahsilatOnaylamaPageState::tahsilatTutarGuncelle(QWidget *, int index)
{
    if (index < 0 || index >= m_kayitlar.size())
        co_return;
    QPointer<TahsilatOnaylamaPageState> ben(this);
    const QVariantMap kayit = m_kayitlar.at(index);
    // a typo that reads as no amount must not set the collection to 0
    if (!(kayit.value(QStringLiteral("TOTAL")).toDouble() > 0))
        co_return;
    KavHttp http;
    const KavHttp::Form f = form("tahsilatOdemeJson", kayitMetni(kayit));
    const IslemSonucu s = co_await http.httpPost(QStringLiteral("/Belge/TahsilatOdemeOnayla"), f, yukleniyor());
    if (ben && s.basarili())
        co_await tempTahsilatOdemeListesiMetod();
}

QVariantMap TahsilatOnaylamaPageState::duzenlemeArgumanlari(const QVariantMap &kayit, const QVariantMap &cari)
{
    QVariantMap a { { QStringLiteral("cari"), cari },
        { QStringLiteral("cpType"), kayit.value(QStringLiteral("CP_TYPE")) },
        { QStringLiteral("tutar"), kayit.value(QStringLiteral("TOTAL")) },
        { QStringLiteral("fisNo"), metin(kayit.value(QStringLiteral("FICHE_NO"))) },
        { QStringLiteral("aciklama"), metin(kayit.value(QStringLiteral("DESCR"))) },
        { QStringLiteral("islemTuru"), kayit.value(QStringLiteral("M_TYPE")) }, { QStringLiteral("duzenleme"), 1 },
        { QStringLiteral("bordroKaydi"), false } };
    if (const auto ek = jsonHarita(kayit.value(QStringLiteral("EK_BILGI_JSON"))))
        a.insert(QStringLiteral("ekBilgi"), *ek);
    if (const auto cek = jsonHarita(kayit.value(QStringLiteral("CEK_SENET_BILGISI_JSON"))))
        a.insert(QStringLiteral("cekSenetBilgi"), *cek);
    if (const auto t = KavTarih::oku(metin(kayit.value(QStringLiteral("CREATED_DATE")))))
        a.insert(QStringLiteral("islemTarihi"), t->zaman);
    const QVariant banka = kayit.value(QStringLiteral("BANKACC_REF"));
    if (KavJson::sayiMi(banka))
        a.insert(QStringLiteral("bankaHesapRef"), banka);
    return a;
}

QVariantMap TahsilatOnaylamaPageState::duzenlemeyiYaz(QVariantMap k, const QVariantMap &s, const QVariant &slsmanRef)
{
    k.insert(QStringLiteral("MODIFIED_USER"), slsmanRef);
    k.insert(QStringLiteral("LAST_MODIFIED_DATE"), KavTarih::simdi().yaz());
    k.insert(QStringLiteral("FICHE_NO"), s.value(QStringLiteral("fisNo")));
    k.insert(QStringLiteral("DESCR"), s.value(QStringLiteral("aciklama")));
    k.insert(QStringLiteral("TOTAL"), s.value(QStringLiteral("tutar")));
    k.insert(QStringLiteral("M_TYPE"), s.value(QStringLiteral("islemTuru")));
    const QVariant tarih = s.value(QStringLiteral("islemTarihi"));
    if (tarih.typeId() == QMetaType::QDateTime)
        k.insert(QStringLiteral("CREATED_DATE"), KavTarih::from(tarih.toDateTime()).yaz());
    else if (tarih.isValid() && !tarih.isNull())
        k.insert(QStringLiteral("CREATED_DATE"), tarih.toString());
    const QVariant banka = s.value(QStringLiteral("bankaHesap"));
    if (banka.typeId() == QMetaType::QVariantMap) {
        k.insert(QStringLiteral("BANK_REF"), banka.toMap().value(QStringLiteral("BANKREF")));
        k.insert(QStringLiteral("BANKACC_REF"), banka.toMap().value(QStringLiteral("LOGICALREF")));
    }
    k.insert(QStringLiteral("CEK_SENET_BILGISI_JSON"),
        QString::fromUtf8(KavJson::yaz(s.value(QStringLiteral("cekSenetBilgi")))));
    k.insert(QStringLiteral("EK_BILGI_JSON"), QString::fromUtf8(KavJson::yaz(s.value(QStringLiteral("ekBilgi")))));
    return k;
}

QCoro::Task<void> TahsilatOnaylamaPageState::tahsilatOdemeDuzenle(QWidget *context, QVariantMap kayit)
{
    QPointer<TahsilatOnaylamaPageState> ben(this);
    QPointer<QWidget> baglam(context);
    const QVariant ref = kayit.value(QStringLiteral("CLCARD_ID"));
    if (!KavJson::sayiMi(ref))
        co_return;
    const QVariantMap kosul { { QStringLiteral("LOGICALREF"), ref } };
    const QList<QVariantMap> kartlar = BaseRepository(QStringLiteral("M_CLCARD")).getAll(kosul, 1);
    if (kartlar.isEmpty())
        co_return;
    const QVariant sonuc = co_await SayfaKayitlari::ac(
        baglam, QStringLiteral("MusteriTahsilatOdemePage"), duzenlemeArgumanlari(kayit, kartlar.first()));
    if (sonuc.typeId() != QMetaType::QVariantMap || !ben)
        co_return; // left without a result: nothing is sent
    const QVariantMap yeni
        = duzenlemeyiYaz(kayit, sonuc.toMap(), KavLocalStorage().personel().value(QStringLiteral("SLSMAN_REF")));
    KavHttp http;
    const KavHttp::Form f = form("tahsilatOdeme", kayitMetni(yeni));
    const IslemSonucu s
        = co_await http.httpPost(QStringLiteral("/Belge/TempTahsilatOdemeEkleGuncelle"), f, yukleniyor());
    if (s.basarili())
        KwDialogs::snackBar(
            Static::getLangData(QStringLiteral("Bilgi")), Static::getLangData(QStringLiteral("İşlem Başarılı")), 1000);
    else
        KwDialogs::snackBar(Static::getLangData(QStringLiteral("Uyarı")),
            Static::getLangData(QStringLiteral("Bir Hata Oluştu")), 1000, kirmizi);
    if (ben)
        co_await tempTahsilatOdemeListesiMetod();
}

bool TahsilatOnaylamaPageState::bekliyor(const QVariantMap &kayit)
{
    const QVariant s = kayit.value(QStringLiteral("STATUS"));
    return KavJson::sayiMi(s) && s.toDouble() == 0;
}

QString TahsilatOnaylamaPageState::baslik(const QVariantMap &k)
{
    QString cari = metin(k.value(QStringLiteral("CARI_DEFINITION")));
    if (cari.isEmpty())
        cari = Static::getLangData(QStringLiteral("Cari bağımsız"));
    QString durum;
    switch (tamsayi(k.value(QStringLiteral("STATUS")), -1)) {
    case 1: {
        QString kim = metin(k.value(QStringLiteral("MODIFIED_USER_DEF")));
        durum = (kim.isEmpty() ? Static::getLangData(QStringLiteral("Yönetici")) : kim)
            + Static::getLangData(QStringLiteral(" Onayladı"));
        break;
    }
    case 2:
        durum = Static::getLangData(QStringLiteral("Reddedildi"));
        break;
    default:
        durum = Static::getLangData(QStringLiteral("Onay bekliyor"));
    }
    return cari + QStringLiteral(" - (") + durum + QLatin1Char(')');
}

QColor TahsilatOnaylamaPageState::onayRenkGetir(const QVariantMap &k)
{
    const qint64 s = tamsayi(k.value(QStringLiteral("STATUS")), -1);
    return s == 0 || s == 2 ? kirmizi : mavi;
}

char16_t TahsilatOnaylamaPageState::iconGetir(const QVariantMap &k)
{
    switch (tamsayi(k.value(QStringLiteral("M_TYPE")), 1)) {
    case 4:
        return krediKartiIkonu;
    case 2:
    case 3:
        return belgeIkonu;
    default:
        return paraIkonu;
    }
}

QColor TahsilatOnaylamaPageState::iconRengi(const QVariantMap &k)
{
    return tamsayi(k.value(QStringLiteral("CP_TYPE")), 1) == 2 ? kirmizi : mavi;
}
