/*
 * Carries one collection or payment from the opener's argument map to the stored slip. The
 * constructor turns the arguments into the working state, the field handlers keep the amount and
 * its local value in step through dovizCinsHesapla, and degisti asks the page to redraw. A save
 * runs from kayit through kayitIsi, which opens the forms a kind needs, to
 * tahsilatOdemeKayitIslemi. There the screen either hands its values back to the opener or stores
 * the slip with its cheque or bill rows in one transaction. Dialogs and storage are awaited, so
 * the coroutines hold a QPointer to the object and test it before touching members again.
 */
#include "MusteriTahsilatOdemeBack.h"

#include "BllBankaHesap.h"
#include "BllBelgeNumarasi.h"
#include "BllLog.h"
#include "BllSabit.h"
#include "BllTahsilatOdeme.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavSql.h"
#include "KavTarih.h"
#include "M_COLLECTION_PAYMENT.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "Yetki.h"

#include <QDebug>
#include <QWidget>
#include <cmath>

namespace {

QString metin(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

// A value that KavJson::sayiMi does not accept counts as 0, so a missing balance or row total adds
// nothing to a sum.
double sayi(const QVariant &v)
{
    return KavJson::sayiMi(v) ? v.toDouble() : 0.0;
}

// A setting that may arrive as a flag, a number or a text.
bool ayarAcik(const QVariant &v, bool varsayilan)
{
    // The default applies only to a missing or null setting. A text that is present but is neither
    // "true" nor "1" after trimming and lowercasing reads as off, even where the default is on.
    if (!v.isValid() || v.isNull())
        return varsayilan;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (KavJson::sayiMi(v))
        return v.toDouble() != 0;
    const QString s = v.toString().trimmed().toLower();
    return s == QLatin1String("true") || s == QLatin1String("1");
}

// A missing level yields an empty map at each toMap, so an absent document or group ends as an
// empty map and not as an error.
QVariantMap yetkiBelgesi(const char *grup)
{
    return Yetki().kayitliBelge().value(QStringLiteral("YETKI_ROOT")).toMap().value(QLatin1String(grup)).toMap();
}

// A right counts as given only when its value is the number 1; a missing key or the text "1"
// handled as no number means it is withheld.
bool yetkiVar(const char *grup, const char *ad)
{
    const QVariant v = yetkiBelgesi(grup).value(QLatin1String(ad));
    return KavJson::sayiMi(v) && v.toLongLong() == 1;
}

// Text must be a whole number from end to end: "12" gives 12, while "12a" and an empty text give
// no value. Callers choose their own fallback with value_or.
std::optional<qint64> tamsayi(const QVariant &v)
{
    if (KavJson::sayiMi(v))
        return v.toLongLong();
    bool tamam = false;
    const qint64 n = v.toString().toLongLong(&tamam);
    return tamam ? std::optional<qint64>(n) : std::nullopt;
}

// Qt's zzz writes three digits of milliseconds and the added zeros bring the fraction to six, so
// 09:07:03.045 becomes 09:07:03.045000.
QString standartTarih(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QStringLiteral("000");
}

// The keys are all present with empty texts, so a reader of the map finds each of them before
// anything is typed.
QVariantMap varsayilanEkBilgi()
{
    QVariantMap m;
    for (const char *k :
        { "BATCHNUM", "CREDITCNO", "APPROVENUM", "DOCODE", "POSTERMINALNUM", "PAYMENTCODE", "SPECODE", "CYPHCODE" })
        m.insert(QLatin1String(k), QString());
    return m;
}

QVariantMap varsayilanCekSenetBilgi(const QDateTime &simdi)
{
    QVariantMap m { { QStringLiteral("vadeTarihi"), standartTarih(simdi) }, { QStringLiteral("ciro"), 0 } };
    for (const char *k : { "seriNo", "borclu", "cekBankaAdi", "cekBankaSube", "cekHesapNO", "cekIBAN", "muhabirSube" })
        m.insert(QLatin1String(k), QString());
    return m;
}

// The rate a currency's list gives, 0 when it gives none.
double listeKuru(const DovizIslem &d)
{
    return sayi(d.doviz.value(QStringLiteral("EfektifSatis")));
}

// Takes a valid QDateTime or a text that KavTarih can read. Anything else, a plain QDate included,
// gives no value, and the constructor then falls back to the current time.
std::optional<QDateTime> tarihArgumani(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime && v.toDateTime().isValid())
        return v.toDateTime();
    if (v.typeId() == QMetaType::QString) {
        if (const auto t = KavTarih::oku(v.toString()))
            return t->zaman;
    }
    return std::nullopt;
}

} // namespace

// A missing or unreadable key ends in the field's default. The two maps are set only when the
// value really is a map, because the constructor tells "not given" (fill in defaults) from "given
// but empty" (take as it is).
TahsilatOdemeArgumanlari TahsilatOdemeArgumanlari::argumanlardan(const QVariantMap &a)
{
    TahsilatOdemeArgumanlari s;
    s.cari = a.value(QStringLiteral("cari")).toMap();
    s.cpType = int(tamsayi(a.value(QStringLiteral("cpType"))).value_or(1));
    s.tutar = Ortak::inputFormatMoney(a.value(QStringLiteral("tutar"), 0));
    s.fisNo = metin(a.value(QStringLiteral("fisNo")));
    s.aciklama = metin(a.value(QStringLiteral("aciklama")));
    if (a.value(QStringLiteral("ekBilgi")).typeId() == QMetaType::QVariantMap)
        s.ekBilgi = a.value(QStringLiteral("ekBilgi")).toMap();
    if (a.value(QStringLiteral("cekSenetBilgi")).typeId() == QMetaType::QVariantMap)
        s.cekSenetBilgi = a.value(QStringLiteral("cekSenetBilgi")).toMap();
    s.islemTarihi = tarihArgumani(a.value(QStringLiteral("islemTarihi")));
    s.bankaHesapRef = tamsayi(a.value(QStringLiteral("bankaHesapRef")));
    s.islemTuru = int(tamsayi(a.value(QStringLiteral("islemTuru"))).value_or(0));
    s.duzenleme = int(tamsayi(a.value(QStringLiteral("duzenleme"))).value_or(0));
    s.bordroKaydi = ayarAcik(a.value(QStringLiteral("bordroKaydi")), false);
    s.dovizTuru = tamsayi(a.value(QStringLiteral("dovizTuru")));
    return s;
}

// The inverse of argumanlardan, used to open the same screen for a list row. Optional fields
// without a value leave their key out, so they are still unset when the map is read back.
QVariantMap TahsilatOdemeArgumanlari::argumanlar() const
{
    QVariantMap a { { QStringLiteral("cari"), cari }, { QStringLiteral("cpType"), cpType },
        { QStringLiteral("tutar"), tutar }, { QStringLiteral("fisNo"), fisNo },
        { QStringLiteral("aciklama"), aciklama }, { QStringLiteral("islemTuru"), islemTuru },
        { QStringLiteral("duzenleme"), duzenleme }, { QStringLiteral("bordroKaydi"), bordroKaydi } };
    if (ekBilgi)
        a.insert(QStringLiteral("ekBilgi"), *ekBilgi);
    if (cekSenetBilgi)
        a.insert(QStringLiteral("cekSenetBilgi"), *cekSenetBilgi);
    if (islemTarihi)
        a.insert(QStringLiteral("islemTarihi"), *islemTarihi);
    if (bankaHesapRef)
        a.insert(QStringLiteral("bankaHesapRef"), *bankaHesapRef);
    if (dovizTuru)
        a.insert(QStringLiteral("dovizTuru"), *dovizTuru);
    return a;
}

// The order matters: the currency is settled first, then its rate, and only then is a prefilled
// amount converted, since the conversion needs the currency.
MusteriTahsilatOdemeBack::MusteriTahsilatOdemeBack(TahsilatOdemeArgumanlari a, QObject *parent)
    : QObject(parent)
    , m_arg(std::move(a))
    , m_kayitEylemi(new KwKaydetEylemi(this))
{
    const QDateTime simdi = QDateTime::currentDateTime();
    yazici = [this](qint64 id, YazdirSecenekleri s) { m_yazici.yazdir(id, std::move(s)); };
    // The opener's currency wins over the system setting; with neither, the type is 0.
    m_dovizTuru = m_arg.dovizTuru
        ? *m_arg.dovizTuru
        : tamsayi(Static::ayarlarJsonSistem().value(QStringLiteral("ISLEM_DOVIZ_TURU"))).value_or(0);
    // The first entry has reference 0, the initial value of m_projeId, so it stands for no project
    // chosen. The loaded codes are appended behind it.
    m_projeKodlari = { QVariantMap { { QStringLiteral("LOGICALREF"), 0 },
        { QStringLiteral("NAME"), Static::getLangData(QStringLiteral("Seçiniz")) } } };
    m_fisNo = m_arg.fisNo;
    m_aciklama = m_arg.aciklama;
    // Held by shared pointer because the forms opened during a save receive this same map. Later
    // changes are written through the pointer, which keeps the holders on one map.
    m_ekBilgi = std::make_shared<QVariantMap>(m_arg.ekBilgi ? *m_arg.ekBilgi : varsayilanEkBilgi());
    m_cekSenetBilgi
        = std::make_shared<QVariantMap>(m_arg.cekSenetBilgi ? *m_arg.cekSenetBilgi : varsayilanCekSenetBilgi(simdi));
    m_islemTarihi = m_arg.islemTarihi.value_or(simdi);
    m_islemTuru = m_arg.islemTuru;
    // the rate field shows the rate in force, the list's, until one is typed
    if (m_dovizTuru != firmaYerelDovizTuru())
        m_kur = listeKuru(BllDovizCins::dovizHesapla(m_dovizTuru, 0, false));
    // a foreign amount given with the screen has its local amount at once: left untouched,
    // it would otherwise be booked as if it were local money
    if (m_arg.tutar > 0) {
        m_tutar = duzMetin(Ortak::inputFormatMoney(m_arg.tutar));
        dovizCinsHesapla(Ortak::inputFormatMoney(m_arg.tutar), m_dovizTuru, false);
    }
    // The staff member's own code is filled in only when the opener gave no extra information, so
    // values brought back for editing are not overwritten.
    if (!m_arg.ekBilgi)
        m_ekBilgi->insert(QStringLiteral("SPECODE"),
            metin(KavLocalStorage().storagePersonelGetirMapped().value(QStringLiteral("SPECODE"))));
    tahsilatOdemeTurleriDoldur();
    m_kasalar = yetkiBelgesi("BELGE_YETKI").value(QStringLiteral("YETKILI_KASA_LISTESI")).toList();
}

// The project codes load without being awaited and redraw the page when they arrive, so a slow
// load does not hold up the check of the allowed kinds.
QCoro::Task<void> MusteriTahsilatOdemeBack::baslat()
{
    QPointer<MusteriTahsilatOdemeBack> ben(this);
    projeKodlariniYukle();
    if (!m_turler.isEmpty())
        co_return;
    co_await m_dialogs.showAlert(baglam, Static::getLangData(QStringLiteral("Uyarı")),
        Static::getLangData(QStringLiteral("Bu işlemi yapmaya yetkiniz yoktur. Ekran kapatılacaktır.")), false);
    if (ben)
        Q_EMIT kapat(QVariant());
}

// An empty list here is what makes baslat show the alert and close the screen.
void MusteriTahsilatOdemeBack::tahsilatOdemeTurleriDoldur()
{
    const QVariantMap y = Yetki().tahsilatOdemeYetkiGetir();
    m_turler = y.value(m_arg.cpType == 1 ? QStringLiteral("tahsilatListe") : QStringLiteral("odemeListe")).toList();
}

// Appends to the list, so it must run once per screen; a second run would show the codes twice.
QCoro::Task<void> MusteriTahsilatOdemeBack::projeKodlariniYukle()
{
    QPointer<MusteriTahsilatOdemeBack> ben(this);
    BllSabit sabit;
    const M_SABIT_MODEL model = co_await sabit.sabitleriGetir();
    if (!ben || model.projeKodlari.isEmpty())
        co_return;
    m_projeKodlari += model.projeKodlari;
    Q_EMIT degisti();
}

QVariantList MusteriTahsilatOdemeBack::dovizOgeleri() const
{
    QVariantList l;
    for (const QVariant &v : Static::dovizListesi()) {
        if (sayi(v.toMap().value(QStringLiteral("Aktif"))) == 1)
            l << v;
    }
    return l;
}

// A missing rate counts as 1, so the local amount field stays hidden until a currency with another
// rate is in m_doviz.
bool MusteriTahsilatOdemeBack::ypbGorunur() const
{
    const QVariant kur = m_doviz.doviz.value(QStringLiteral("EfektifSatis"));
    return (kur.isNull() || !kur.isValid() ? 1.0 : kur.toDouble()) != 1.0;
}

bool MusteriTahsilatOdemeBack::kurGorunur() const
{
    return ypbGorunur() && yetkiVar("BELGE_YETKI", "BELGE_KURU_GUNCELLEYEBILSIN");
}

// Cash and credit card each need their own right; for a cheque or a bill the date is never
// offered.
bool MusteriTahsilatOdemeBack::tarihGorunur() const
{
    if (!altBolumGorunur())
        return false;
    return (m_islemTuru == 1 && yetkiVar("CARI_YETKI", "NAKIT_TAHSILAT_TARIH_SECEBILSIN"))
        || (m_islemTuru == 4 && yetkiVar("CARI_YETKI", "KREDI_TAHSILAT_TARIH_SECEBILSIN"));
}

QString MusteriTahsilatOdemeBack::dovizMenuMetni(const QVariantMap &doviz) const
{
    QString s = metin(doviz.value(QStringLiteral("DovizKodu")));
    const qint64 tip = doviz.value(QStringLiteral("DovizTipi")).toLongLong();
    // The rate is added only to the chosen foreign currency's entry, because m_doviz holds the
    // data of a single currency and would be wrong beside the others.
    if (tip == m_dovizTuru && m_dovizTuru >= 1 && m_dovizTuru != firmaYerelDovizTuru())
        s += QStringLiteral(" (") + Ortak::formatMoney(m_doviz.doviz.value(QStringLiteral("EfektifSatis")))
            + QStringLiteral(" TL)");
    return s;
}

// Debit minus credit, so the figure is positive when the customer owes: a debit of 1000 and a
// credit of 300 give 700.
double MusteriTahsilatOdemeBack::eskiBakiye() const
{
    return sayi(m_arg.cari.value(QStringLiteral("DEBIT"))) - sayi(m_arg.cari.value(QStringLiteral("CREDIT")));
}

QString MusteriTahsilatOdemeBack::bakiyeMetni() const
{
    const QString simge = metin(Static::yerelParaBirimiDovizObje().value(QStringLiteral("DovizSimge")));
    return (simge.isEmpty() ? QStringLiteral("₺") : simge) + QLatin1Char(' ') + Ortak::formatMoney(eskiBakiye());
}

// Maps the screen's kind to the code used for slip numbers. Direction matters for cash (1 or 2)
// and credit card (70 or 72) but not for a cheque or bill. Asking for a number and recording its
// use must both go through here to address the same series.
qint64 MusteriTahsilatOdemeBack::trCodeGetir(int cpType, int tur)
{
    switch (tur) {
    case 1:
        return cpType == 1 ? 1 : 2;
    case 2:
        return 61;
    case 3:
        return 62;
    case 4:
        return cpType == 1 ? 70 : 72;
    default:
        return 1;
    }
}

QString MusteriTahsilatOdemeBack::duzMetin(double sayi)
{
    if (!std::isfinite(sayi))
        return QStringLiteral("0.0");
    // The fixed format always writes a decimal point, so the loop stops there and cannot eat zeros
    // of the whole part: 1500 becomes "1500.0000000000", then "1500.", then "1500.0".
    QString s = QString::number(sayi, 'f', 10);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s += QLatin1Char('0');
    // A tiny negative value rounds to zero at ten decimals but keeps its sign, which this removes.
    if (s == QLatin1String("-0.0"))
        s = QStringLiteral("0.0");
    return s;
}

// The kind is set before the number is asked for, because fisNoSiniri takes its limit from it. The
// redraw comes first, so the tile shows as chosen while the number is awaited.
QCoro::Task<void> MusteriTahsilatOdemeBack::turSec(int tur)
{
    m_islemTuru = tur;
    Q_EMIT degisti();
    co_await fisNumarasiGetir(tur);
}

QCoro::Task<void> MusteriTahsilatOdemeBack::fisNumarasiGetir(int tur)
{
    QPointer<MusteriTahsilatOdemeBack> ben(this);
    BllBelgeNumarasi numara;
    const QString no = co_await numara.belgeNumarasiGetir(
        4, trCodeGetir(m_arg.cpType, tur), tamsayi(m_arg.cari.value(QStringLiteral("ACCEPTEINV"))).value_or(0));
    if (!ben)
        co_return;
    // An empty answer or "~" leaves the field empty. Otherwise the number is cut to the kind's
    // limit: a 10 character number keeps 8 for a cheque or bill and stays whole for cash.
    m_fisNo = no.isEmpty() || no == QLatin1String("~") ? QString() : no.left(fisNoSiniri());
    Q_EMIT degisti();
}

// With bol the result goes to m_tutar, without it to m_ypbTutar; the field the user typed in is
// never rewritten here.
void MusteriTahsilatOdemeBack::dovizCinsHesapla(double deger, qint64 tip, bool bol)
{
    // The local currency needs no conversion. This path emits no degisti, so a caller that needs a
    // redraw emits it itself, as dovizSecildi does.
    if (tip == firmaYerelDovizTuru())
        return;
    std::optional<double> kur;
    // The rate in the field belongs to the currency m_doviz already describes. For another
    // currency kur stays empty, so the old rate is not applied to the new one. The contains test
    // is needed because a missing DovizTipi reads as 0 and would match currency type 0.
    if (tip == m_doviz.doviz.value(QStringLiteral("DovizTipi"), QVariant()).toLongLong()
        && m_doviz.doviz.contains(QStringLiteral("DovizTipi")))
        kur = m_kur; // as the field shows it, not rounded to the money's decimals
    m_doviz = BllDovizCins::dovizHesapla(tip, deger, bol, kur);
    const QString sonuc = duzMetin(Ortak::inputFormatMoney(m_doviz.tutar));
    if (bol)
        m_tutar = sonuc;
    else
        m_ypbTutar = sonuc;
    Q_EMIT degisti();
}

void MusteriTahsilatOdemeBack::tutarDegisti(double tutar)
{
    m_tutar = duzMetin(tutar);
    dovizCinsHesapla(tutar, m_dovizTuru, false);
}

void MusteriTahsilatOdemeBack::ypbTutarDegisti(double tutar)
{
    m_ypbTutar = duzMetin(tutar);
    dovizCinsHesapla(tutar, m_dovizTuru, true);
}

void MusteriTahsilatOdemeBack::kurDegisti(double kur)
{
    // Written as a negation so that NaN is refused along with zero and negative rates.
    if (!(kur > 0))
        return;
    m_kur = kur;
    kurGonderildi();
}

// Starts from m_tutar, so after a new rate the entered amount stays and the local amount moves.
void MusteriTahsilatOdemeBack::kurGonderildi()
{
    dovizCinsHesapla(m_tutar.isEmpty() ? 0.0 : Ortak::inputFormatMoney(m_tutar), m_dovizTuru, false);
}

void MusteriTahsilatOdemeBack::dovizSecildi(qint64 tip)
{
    m_dovizTuru = tip;
    dovizCinsHesapla(m_tutar.isEmpty() ? 0.0 : Ortak::inputFormatMoney(m_tutar), m_dovizTuru, false);
    m_kur = listeKuru(m_doviz);
    Q_EMIT degisti();
}

void MusteriTahsilatOdemeBack::projeSecildi(const QVariant &deger)
{
    m_projeId = tamsayi(deger).value_or(0);
    Q_EMIT degisti();
}

// Anything that is no whole number becomes -1, which the check in kayitIsi treats as no choice
// made.
void MusteriTahsilatOdemeBack::kasaSecildi(const QVariant &deger)
{
    m_kasa = tamsayi(deger).value_or(-1);
    Q_EMIT degisti();
}

QCoro::Task<void> MusteriTahsilatOdemeBack::islemTarihiDegisti(QVariant deger)
{
    if (deger.typeId() != QMetaType::QDate && deger.typeId() != QMetaType::QDateTime)
        co_return;
    const QDate secilen = deger.toDate();
    if (!secilen.isValid())
        co_return;
    // Only days after today are refused; today gives a distance of 0 and passes.
    if (QDate::currentDate().daysTo(secilen) > 0) {
        Q_EMIT degisti(); // the field goes back to the date kept
        co_await KwDialogs::snackBar(Static::getLangData(QStringLiteral("Uyarı")),
            Static::getLangData(QStringLiteral("Tahsilat tarihi bugünden büyük seçilemez")), 1000, QColor(Qt::red));
        co_return;
    }
    // The picked day gets the present time of day: choosing yesterday at 14:30 stores yesterday
    // 14:30, whatever time the value carried.
    m_islemTarihi = QDateTime(secilen, QTime::currentTime());
    Q_EMIT degisti();
}

QCoro::Task<void> MusteriTahsilatOdemeBack::kodSec(bool yetkiKodu)
{
    QPointer<MusteriTahsilatOdemeBack> ben(this);
    const QVariantMap arg { { QStringLiteral("tur"), 44 }, { QStringLiteral("varyant"), -1 },
        { QStringLiteral("bayrak1"), -1 }, { QStringLiteral("bayrak2"), -1 }, { QStringLiteral("bayrak3"), -1 },
        { QStringLiteral("bayrak4"), -1 }, { QStringLiteral("bayrak5"), -1 },
        { QStringLiteral("kodTipi"), yetkiKodu ? 2 : 1 } };
    const QVariant kod = co_await SayfaKayitlari::modalAc(baglam, QStringLiteral("BelgeKodTanimlariPage"), arg);
    // An answer that is not a text leaves the present code untouched.
    if (!ben || kod.typeId() != QMetaType::QString)
        co_return;
    m_ekBilgi->insert(yetkiKodu ? QStringLiteral("CYPHCODE") : QStringLiteral("SPECODE"), kod.toString());
    Q_EMIT degisti();
}

// Opens this same screen in row mode with the current kind and currency. The row comes back
// through kapat in tahsilatOdemeKayitIslemi, with its TOTAL still in the chosen currency.
QCoro::Task<void> MusteriTahsilatOdemeBack::cekSenetKayitEkle()
{
    QPointer<MusteriTahsilatOdemeBack> ben(this);
    TahsilatOdemeArgumanlari satirArg = m_arg;
    satirArg.islemTuru = m_islemTuru;
    satirArg.bordroKaydi = true;
    satirArg.dovizTuru = m_dovizTuru;
    const QVariant satir
        = co_await SayfaKayitlari::modalAc(baglam, QStringLiteral("MusteriTahsilatOdemePage"), satirArg.argumanlar());
    if (!ben)
        co_return;
    if (satir.typeId() == QMetaType::QVariantMap && !satir.toMap().isEmpty()) {
        m_bordro << satir.toMap();
        tashilatOdemeBordroToplamAyarla();
    }
    m_dovizKisaltma.clear();
    for (const QVariant &v : dovizOgeleri()) {
        if (v.toMap().value(QStringLiteral("DovizTipi")).toLongLong() == m_dovizTuru) {
            m_dovizKisaltma = metin(v.toMap().value(QStringLiteral("DovizKisaltma")));
            break;
        }
    }
    Q_EMIT degisti();
}

void MusteriTahsilatOdemeBack::bordroSatiriSil(const QString &specField3)
{
    m_bordro.removeIf(
        [&](const QVariantMap &s) { return metin(s.value(QStringLiteral("SPEC_FIELD3"))) == specField3; });
    tashilatOdemeBordroToplamAyarla();
}

// While the list has rows the amount is their sum, so this must follow every change of m_bordro.
// Rows of 100, 250.5 and 49.5 give "400.0"; removing the last row gives "0.0".
void MusteriTahsilatOdemeBack::tashilatOdemeBordroToplamAyarla()
{
    double toplam = 0;
    for (const QVariantMap &s : std::as_const(m_bordro))
        toplam += sayi(s.value(QStringLiteral("TOTAL")));
    m_tutar = duzMetin(toplam);
    dovizCinsHesapla(toplam, m_dovizTuru, false);
    Q_EMIT degisti();
}

// Start a save here and not through kayitIsi, since the busy action wrapped around it is what
// keeps a second save from starting while a form or question is open.
QCoro::Task<void> MusteriTahsilatOdemeBack::kayit(int tur)
{
    co_await m_kayitEylemi->calistir([this, tur] { return kayitIsi(tur); });
}

QCoro::Task<void> MusteriTahsilatOdemeBack::kayitIsi(int tur)
{
    QPointer<MusteriTahsilatOdemeBack> ben(this);
    // With a single kasa or none there is nothing to choose, so m_kasa goes on as it is. Kind 0 is
    // checked too, as kasaGorunur shows the choice for it.
    if (m_kasalar.size() > 1 && m_kasa < 1 && (tur == 0 || tur == 1)) {
        co_await m_dialogs.showAlert(baglam, Static::getLangData(QStringLiteral("Uyarı")),
            Static::getLangData(QStringLiteral("- Lütfen kasa seçimi yapınız!")), false);
        co_return;
    }
    // A typed amount that is no number is said, never read as 0.
    for (const QString &t : { m_tutar, m_ypbTutar })
        if (!t.trimmed().isEmpty() && !Ortak::sayiGirdisi(t)) {
            co_await m_dialogs.showAlert(baglam, Static::getLangData(QStringLiteral("Uyarı")),
                Static::getLangData(QStringLiteral("gecerli_sayi_giriniz")), false);
            co_return;
        }
    switch (tur) {
    case 1:
        co_await tahsilatOdemeKayitIslemi(1);
        break;
    case 2:
    case 3:
        // Without a list the cheque or bill details come from a form, and closing it without a map
        // ends the save. With a list each row brings its own details, so the slip's are emptied.
        if (m_bordro.isEmpty()) {
            QVariantMap arg;
            arg.insert(QStringLiteral("cekSenetBilgi"), QVariant::fromValue(m_cekSenetBilgi));
            arg.insert(QStringLiteral("cari"), m_arg.cari);
            arg.insert(QStringLiteral("islemTarihi"), m_islemTarihi);
            const QVariant cevap = co_await SayfaKayitlari::modalAc(baglam, QStringLiteral("MusteriCekSenetPage"), arg);
            if (!ben || cevap.typeId() != QMetaType::QVariantMap)
                co_return;
            *m_cekSenetBilgi = cevap.toMap();
        } else {
            *m_cekSenetBilgi = QVariantMap();
        }
        co_await tahsilatOdemeKayitIslemi(tur);
        break;
    case 4: {
        QVariantMap arg;
        arg.insert(QStringLiteral("ekBilgi"), QVariant::fromValue(m_ekBilgi));
        const QVariant cevap
            = co_await SayfaKayitlari::modalAc(baglam, QStringLiteral("MusteriTahsilatOdemeEkBilgiPage"), arg);
        if (!ben)
            co_return;
        // Unlike the cheque form, leaving this one without an answer does not stop the save; it
        // goes on with the extra information already held.
        if (cevap.typeId() == QMetaType::QVariantMap)
            *m_ekBilgi = cevap.toMap();
        co_await krediTahsilatIslemi();
        break;
    }
    default:
        break;
    }
}

QCoro::Task<void> MusteriTahsilatOdemeBack::krediTahsilatIslemi()
{
    QPointer<MusteriTahsilatOdemeBack> ben(this);
    const QList<QVariantMap> hesaplar = BllBankaHesap().yetkiliBankaHesaplari();
    QVariantList secenekler;
    for (const QVariantMap &h : hesaplar)
        secenekler << QVariantMap { { QStringLiteral("ID"), h.value(QStringLiteral("LOGICALREF")) },
            { QStringLiteral("NAME"), h.value(QStringLiteral("DEFINITION_")) } };
    const int secilen = co_await m_dialogs.showRadioAlert(baglam,
        Static::getLangData(QStringLiteral("lutfen_hesap_seciniz")), secenekler, m_arg.bankaHesapRef.value_or(0));
    // An answer of 0 or less means no account was chosen and nothing is saved.
    if (!ben || secilen <= 0)
        co_return;
    for (const QVariantMap &h : hesaplar) {
        // The dialog answers only the reference, so the full account record is looked up again for
        // the save.
        if (h.value(QStringLiteral("LOGICALREF")).toLongLong() == secilen) {
            co_await tahsilatOdemeKayitIslemi(4, h);
            co_return;
        }
    }
}

QCoro::Task<qint64> MusteriTahsilatOdemeBack::tahsilatOdemeKaydet(int cpType, int tur, double tutar, QVariantMap cari,
    QString aciklama, qint64 dovizTipi, std::optional<QVariantMap> bankaHesap, QVariantMap cekSenetBilgi,
    std::optional<double> kur, QVariantMap ekBilgi, QString fisNo, QDateTime islemTarihi, qint64 kasa,
    QVariant parentId, bool bakiyeDegistir)
{
    TahsilatSecenekleri s;
    s.cekSenetBilgisi = cekSenetBilgi;
    s.dovizKuru = kur;
    s.ekBilgi = ekBilgi;
    s.islemTarihi = islemTarihi;
    s.bakiyeDegistir = bakiyeDegistir;
    s.bildirim = false; // sent by the save after its commit
    BllTahsilatOdeme depo;
    co_return co_await depo.tahsilatOdemeKaydet(
        cpType, tur, tutar, cari, aciklama, QString(), dovizTipi, bankaHesap, fisNo, false, kasa, parentId, s);
}

QCoro::Task<void> MusteriTahsilatOdemeBack::tahsilatOdemeKayitIslemi(int tur, std::optional<QVariantMap> bankaHesap)
{
    QPointer<MusteriTahsilatOdemeBack> ben(this);
    const QVariantMap &sistem = Static::ayarlarJsonSistem();
    if (ayarAcik(sistem.value(QStringLiteral("ZORUNLU_FIS_NUMARASI")), false) && m_fisNo.isEmpty()) {
        co_await m_dialogs.showAlert(baglam, Static::getLangData(QStringLiteral("Uyarı")),
            Static::getLangData(QStringLiteral("Fiş Numarası girilmeniz zorunlu kılınmıştır.")), false);
        co_return;
    }
    m_ekBilgi->insert(QStringLiteral("PROJE_ID"), m_projeId);
    const double eski = eskiBakiye();
    const double ypb = Ortak::inputFormatMoney(m_ypbTutar);
    // The slip is booked in local money: with 100 in the amount field and 3000 in the local one,
    // 3000 is stored. Currency type 0 or an empty local amount falls back to the amount field.
    double tutar = ypb > 0 && m_dovizTuru != 0 ? ypb : Ortak::inputFormatMoney(m_tutar);
    const bool normal = m_arg.duzenleme == 0 && !m_arg.bordroKaydi;
    if (normal && !m_bordro.isEmpty())
        tutar = Ortak::inputFormatMoney(m_tutar);
    QString aciklama = m_aciklama;
    if (aciklama.isEmpty())
        aciklama = metin(m_arg.cari.value(QStringLiteral("DEFINITION_"))).left(50);
    // Zero, negative and NaN amounts end the save here, before anything is handed back or stored.
    if (!(tutar > 0))
        co_return;

    // Edit mode is tested before row mode, so a screen opened with both hands back the edit
    // values.
    if (m_arg.duzenleme != 0) {
        Q_EMIT kapat(QVariantMap { { QStringLiteral("aciklama"), aciklama }, { QStringLiteral("tutar"), tutar },
            { QStringLiteral("ekBilgi"), *m_ekBilgi }, { QStringLiteral("cekSenetBilgi"), *m_cekSenetBilgi },
            { QStringLiteral("fisNo"), m_fisNo },
            { QStringLiteral("bankaHesap"), bankaHesap ? QVariant(*bankaHesap) : QVariant() },
            { QStringLiteral("islemTuru"), tur }, { QStringLiteral("islemTarihi"), m_islemTarihi } });
        co_return;
    }

    std::optional<double> kur;
    const double yazilanKur = m_kur;
    const QVariant listeKuru = m_doviz.doviz.value(QStringLiteral("EfektifSatis"));
    // The rate in the field comes first, then the list rate of the last conversion; with neither,
    // kur stays unset and a list's amounts are not converted.
    if (yazilanKur > 0)
        kur = yazilanKur;
    else if (listeKuru.isValid() && !listeKuru.isNull())
        kur = listeKuru.toDouble();
    const QString fisNo = m_fisNo;

    if (m_arg.bordroKaydi) {
        M_COLLECTION_PAYMENT satir;
        satir.setDeger(QStringLiteral("CEK_SENET_BILGISI_JSON"), QString::fromUtf8(KavJson::yaz(*m_cekSenetBilgi)));
        // The row carries the amount as entered, not the local value in tutar, because the opener
        // converts each row when it saves the list. A local amount here would be converted twice.
        satir.setDeger(QStringLiteral("TOTAL"), Ortak::inputFormatMoney(m_tutar));
        Q_EMIT kapat(satir.toJson());
        co_return;
    }

    // A list in a foreign currency holds foreign amounts: each is booked in local money as a
    // single entry is, and the slip carries their sum, so the balance moves by the local total
    // and the foreign balance by the foreign one.
    QList<double> bordroTutarlari;
    const bool dovizli = m_dovizTuru != 0 && m_dovizTuru != firmaYerelDovizTuru() && kur && *kur > 0;
    if (normal && !m_bordro.isEmpty()) {
        double toplam = 0;
        for (const QVariantMap &s : std::as_const(m_bordro)) {
            const double t = sayi(s.value(QStringLiteral("TOTAL")));
            // Each row is brought to money format before it is added, so the slip's total is the
            // sum of the very amounts the rows store: rows that convert to 3000 and 1500 give a
            // slip of 4500.
            const double yerel = dovizli ? Ortak::inputFormatMoney(BllDovizCins::dovizHesapla(m_dovizTuru, t, false, kur).tutar) : t;
            bordroTutarlari << yerel;
            toplam += yerel;
        }
        if (dovizli)
            tutar = Ortak::inputFormatMoney(toplam);
    }

    // The slip and its cheques or bills are stored together or not at all.
    qint64 fisId = 0;
    // C++ does not allow co_await inside a catch block, so the outcome is kept in this flag and
    // the error dialog follows after it.
    bool basarili = false;
    try {
        VeritabaniIslemi islem(veritabani());
        // The slip goes first because its key is the parent of the rows below.
        fisId = co_await tahsilatOdemeKaydet(m_arg.cpType, tur, tutar, m_arg.cari, aciklama, m_dovizTuru, bankaHesap,
            *m_cekSenetBilgi, kur, *m_ekBilgi, fisNo, m_islemTarihi, m_kasa, QVariant());
        for (qsizetype i = 0; i < m_bordro.size(); ++i) {
            const QVariantMap &s = m_bordro.at(i);
            const QVariant bilgi = KavJson::parse(metin(s.value(QStringLiteral("CEK_SENET_BILGISI_JSON"))).toUtf8());
            // The rows carry no slip number and pass false for the balance, since the slip has
            // already moved it by the whole total. bordroTutarlari runs parallel to m_bordro, so
            // the index must be the same in both.
            co_await tahsilatOdemeKaydet(m_arg.cpType, tur, bordroTutarlari.value(i), m_arg.cari, aciklama,
                m_dovizTuru, bankaHesap, bilgi.toMap(), kur, *m_ekBilgi, QString(), m_islemTarihi, m_kasa, fisId, false);
        }
        islem.commit();
        basarili = true;
    } catch (const std::exception &e) {
        // the reason only: the entry (a card number among it) stays out of the log
        qWarning() << "Tahsilat kaydedilemedi:" << e.what();
        BllLog::logError(QStringLiteral("Tahsilat kaydedilemedi: ") + QString::fromUtf8(e.what()));
    }
    if (!ben)
        co_return;
    if (!basarili) {
        co_await m_dialogs.islemdeHataOlustu();
        co_return;
    }
    // once for the slip, and only for what was committed
    BllTahsilatOdeme::bildirimBaslat(m_arg.cpType == 1 ? 4 : 5, fisId);

    // A collection lowers the balance and a payment raises it: from 700, an amount of 200 gives
    // 500 or 900. The figure is worked out here for the receipt.
    const double yeni = m_arg.cpType == 1 ? eski - tutar : eski + tutar;
    if (ayarAcik(sistem.value(QStringLiteral("OTOMATIK_FIS_NO_GETIR_YEREL")), false))
        BllBelgeNumarasi().setLocalBelgeNumarasiIT(4, trCodeGetir(m_arg.cpType, tur));
    // The question is asked unless the setting turns it off; a missing setting counts as on.
    if (ayarAcik(Static::ayarlarJson().value(QStringLiteral("BELGE_ISLEM_SONRASI_YAZDIRMA_SOR")), true)) {
        const bool yazdir = co_await m_dialogs.showAlert(baglam, Static::getLangData(QStringLiteral("yazdirma_islemi")),
            Static::getLangData(QStringLiteral("tahsilat_basarili_text")), true);
        if (!ben)
            co_return;
        if (yazdir) {
            YazdirSecenekleri s;
            s.belgeTur = 2;
            s.eskiBakiye = eski;
            s.yeniBakiye = yeni;
            s.dovizKuru = kur;
            yazici(fisId, s);
        }
    }
    // An ordinary save closes with an empty result; only the edit and row modes above return
    // values to the opener.
    Q_EMIT kapat(QVariant());
}
