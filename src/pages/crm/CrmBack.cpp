/*
 * Reads, saves and deletes customer visits and their activities through the web service, and turns
 * visit rows into a spreadsheet or a printed report. The service methods share one path: they
 * build a form, await httpPost() and reduce the answer to what their caller needs. For an export,
 * rows first pass through disaAktarimSatirlari(), which adds the two text columns, and then go to
 * exceleAktar() or to pdfYazdir(), where raporHtml() groups them and fills the template. The class
 * has no data members, so calls do not depend on one another; arguments are taken by value because
 * the coroutines outlast the statement that starts them.
 */
#include "CrmBack.h"

#include "BllCariKart.h"
#include "KavDeger.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KavVarlik.h"
#include "KwAdvTableBack.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QDebug>
#include <QRegularExpression>
#include <algorithm>

using namespace KavDeger;

namespace {

// Column titles and state texts of the exports, in the chosen language.
QString D(const char *s)
{
    return Static::getLangData(QString::fromUtf8(s));
}

QString metin(const QVariant &v)
{
    return bos(v) ? QString() : v.toString();
}

QString jsonDizi(const QList<qint64> &l)
{
    QVariantList v;
    for (qint64 n : l)
        v << n;
    return QString::fromUtf8(KavJson::yaz(v));
}

QString jsonMetni(const QVariantMap &m)
{
    return QString::fromUtf8(KavJson::yaz(m));
}

QList<qint64> sayiListesi(const QVariant &v)
{
    // Blank entries are dropped first, as toLongLong() would turn them into 0 and so into an id
    // nobody gave. A missing key gives an empty list.
    QList<qint64> l;
    for (const QVariant &x : v.toList())
        if (!bos(x))
            l << x.toLongLong();
    return l;
}

// Fills the placeholders in one pass over the template, so a value that holds a placeholder's
// text is printed as it is and never filled in turn.
QString yerlestir(const QString &sablon, const QList<QPair<QString, QString>> &degerler)
{
    QString sonuc;
    sonuc.reserve(sablon.size());
    qsizetype i = 0;
    while (i < sablon.size()) {
        bool bulundu = false;
        // Only a '#' can start a placeholder, so other characters are copied without a search.
        // With #Cari# set to X, "A #Cari# #1" becomes "A X #1": the index jumps the 6 characters
        // of the name, and a '#' that starts no known name is copied like any letter. The first
        // name that fits wins, so a name that begins with another one has to stand before it in
        // the list.
        if (sablon.at(i) == QLatin1Char('#')) {
            for (const auto &[ad, deger] : degerler) {
                if (QStringView(sablon).mid(i).startsWith(ad)) {
                    sonuc += deger;
                    i += ad.size();
                    bulundu = true;
                    break;
                }
            }
        }
        if (!bulundu)
            sonuc += sablon.at(i++);
    }
    return sonuc;
}

// Not awaited by the save: the sender lives in this frame until it is done.
QCoro::Task<void> bildirimBaslat()
{
    const auto bildirim = std::make_unique<BllBildirim>();
    co_await bildirim->bildirimGonder(CrmBack::bildirimModulu, {});
}

} // namespace

CrmBack::ListeIstegi CrmBack::ListeIstegi::haritadan(const QVariantMap &a)
{
    ListeIstegi i;
    i.turler = sayiListesi(a.value(L("turler")));
    i.cariID = a.value(L("cariID"), -1).toLongLong();
    i.aranan = a.value(L("aranan")).toString();
    i.tarih1 = a.value(L("tarih1")).toDateTime();
    i.tarih2 = a.value(L("tarih2")).toDateTime();
    i.durumlar = sayiListesi(a.value(L("durumlar")));
    // Left unset when the key is missing or blank. That differs from any number:
    // crmKayitlariGetir() then works out the user from the signed-in person's record. The degisti
    // callback is not read from the map either; whoever wants it sets it on the result.
    if (a.contains(L("kullaniciID")) && !bos(a.value(L("kullaniciID"))))
        i.kullaniciID = a.value(L("kullaniciID")).toLongLong();
    i.secilenKullaniciIdList = sayiListesi(a.value(L("secilenKullaniciIdList")));
    i.unvan = a.value(L("unvan"), true).toBool();
    return i;
}

QCoro::Task<std::optional<QList<QVariantMap>>> CrmBack::crmKayitlariGetir(QDateTime tarih1, QDateTime tarih2,
    QList<qint64> durumlar, qint64 cariRef, QString aranan, std::optional<qint64> kullaniciID,
    QList<qint64> secilenKullaniciIdList)
{
    const QVariantMap ben = KavLocalStorage().storagePersonelGetirMapped();
    // An id given by the caller wins. Without one, a person whose AUTH_ID is 1 sends -1 and the
    // others send their own CLIENT_SLSMAN_REF, so a person with 12 there asks with "12".
    QString kullanici;
    if (kullaniciID)
        kullanici = QString::number(*kullaniciID);
    else if (tamsayi(ben.value(L("AUTH_ID"))) == 1)
        kullanici = L("-1");
    else
        kullanici = QString::number(tamsayi(ben.value(L("CLIENT_SLSMAN_REF"))));
    // sonDurum is sent as -1 whatever states were asked for; the choice by state is made on the
    // answer below.
    const KavHttp::Form form { { L("tarih1"), KavTarih::servisMetni(tarih1) },
        { L("tarih2"), KavTarih::servisMetni(tarih2) }, { L("cariID"), QString::number(cariRef) },
        { L("kullaniciID"), kullanici }, { L("aranan"), aranan }, { L("sonDurum"), L("-1") },
        { L("cariYetkiKodlari"), metin(ben.value(L("CARI_YETKI_KODLARI"))) },
        { L("secilenKullaniciIdList"), jsonDizi(secilenKullaniciIdList) } };
    KavHttp http;
    const IslemSonucu s = co_await http.httpPost(L("/Musteri/ZiyaretGetir"), form);
    // A null payload counts as no visits and gives an empty list. Only a payload of another type
    // gives no value, so callers can tell an empty result from a failed one.
    if (!s.SonucJSON.isValid() || s.SonucJSON.isNull())
        co_return QList<QVariantMap>();
    if (s.SonucJSON.typeId() != QMetaType::QVariantList)
        co_return std::nullopt;
    QList<QVariantMap> l;
    for (const QVariant &v : s.SonucJSON.toList()) {
        const QVariantMap m = v.toMap();
        const QVariant d = m.value(L("SON_DURUM"));
        // With states 1 and 3, a visit in state 3 stays and one in state 2 goes. A blank state is
        // dropped before the conversion, which would make it 0. An empty durumlar lets nothing
        // through.
        if (!bos(d) && durumlar.contains(d.toLongLong()))
            l << m;
    }
    co_return l;
}

QCoro::Task<qint64> CrmBack::ziyaretSil(qint64 ziyaretID)
{
    const KavHttp::Form form { { L("ziyaretID"), QString::number(ziyaretID) } };
    KavHttp http;
    const IslemSonucu s = co_await http.httpPost(L("/Musteri/ZiyaretSil"), form);
    // Only the service's code is passed on, so the caller has to compare it; there is no text to
    // show for a refusal.
    co_return s.kod();
}

QCoro::Task<IslemSonucu> CrmBack::ziyaretEkleGuncelle(QVariantMap ziyaret)
{
    const KavHttp::Form form { { L("ziyaret"), jsonMetni(ziyaret) } };
    KavHttp http;
    const IslemSonucu s = co_await http.httpPost(L("/Musteri/ZiyaretEkle"), form);
    // Users hear only of a visit the service stored.
    if (s.kod() == 1)
        bildirimBaslat();
    co_return s;
}

QCoro::Task<QVariant> CrmBack::ziyaretDetayGetir(qint64 ziyaretID)
{
    const KavHttp::Form form { { L("ziyaretID"), QString::number(ziyaretID) } };
    KavHttp http;
    const IslemSonucu s = co_await http.httpPost(L("/Musteri/ZiyaretDetayGetir"), form);
    co_return s.SonucJSON;
}

QCoro::Task<IslemSonucu> CrmBack::ziyaretDetayEkleGuncelle(QVariantMap ziyaretDetay)
{
    const KavHttp::Form form { { L("ziyaretDetay"), jsonMetni(ziyaretDetay) } };
    KavHttp http;
    const IslemSonucu s = co_await http.httpPost(L("/Musteri/ZiyaretDetayEkle"), form);
    // As with a visit, the notice goes out only after the activity is stored. The task is not
    // awaited, so the caller gets the answer without waiting for the notice.
    if (s.kod() == 1)
        bildirimBaslat();
    co_return s;
}

QCoro::Task<QList<QVariantMap>> CrmBack::ziyaretDetaySablonGetir()
{
    KavHttp http;
    const IslemSonucu s = co_await http.httpPost(L("/Musteri/ZiyaretSablonGetir"));
    QList<QVariantMap> l;
    // Entries that are no records are skipped, since toMap() would turn them into empty templates.
    if (s.SonucJSON.typeId() == QMetaType::QVariantList)
        for (const QVariant &v : s.SonucJSON.toList())
            if (v.typeId() == QMetaType::QVariantMap)
                l << v.toMap();
    co_return l;
}

QCoro::Task<void> CrmBack::cariDetayMetod(qint64 cariRef, QWidget *context)
{
    const QList<QVariantMap> kartlar = BllCariKart().getAll({ { L("LOGICALREF"), cariRef } });
    if (kartlar.isEmpty())
        co_return;
    const QVariantMap argumanlar { { L("cari"), kartlar.first() }, { L("tab"), 0 } };
    co_await SayfaKayitlari::ac(context, L("MusteriDetayPage"), argumanlar);
}

QCoro::Task<QString> CrmBack::exceleAktar(QList<QVariantMap> satirlar)
{
    // Each column pairs a title with the row key it reads. ROTA_BILGI and SON_DURUM_BILGI are put
    // on the rows by disaAktarimSatirlari(), so rows that did not pass through it lack them.
    const KwCells sutunlar { std::make_shared<KwCell>(D("Başlık"), L("BASLIK")),
        std::make_shared<KwCell>(D("Tarih"), L("TARIH"), EnmCellType::dateTime),
        std::make_shared<KwCell>(D("İçerik"), L("ICERIK")), std::make_shared<KwCell>(D("Cari"), L("CARI_UNVAN")),
        std::make_shared<KwCell>(D("Kullanıcı"), L("CLIENT_NAME")), std::make_shared<KwCell>(D("Rota"), L("ROTA_BILGI")),
        std::make_shared<KwCell>(D("Son Durum"), L("SON_DURUM_BILGI")),
        std::make_shared<KwCell>(D("Son Hareket"), L("SON_HAREKET")) };
    // The export outlives a page closed while the file is written.
    const auto back = std::make_unique<KwAdvTableBack>();
    co_return co_await back->setExcel(std::move(satirlar), sutunlar);
}

CrmBack::Gruplar CrmBack::gruplaSatisElemaninaGore(const QList<QVariantMap> &satirlar)
{
    Gruplar g;
    // Each row joins the group of its name or opens a new one at the end, which keeps rows in
    // their given order. Rows without a name share the group "", which the sort puts first.
    for (const QVariantMap &s : satirlar) {
        const QString ad = metin(s.value(L("CLIENT_NAME")));
        auto it = std::find_if(g.begin(), g.end(), [&](const auto &p) { return p.first == ad; });
        if (it == g.end())
            g.append({ ad, { s } });
        else
            it->second << s;
    }
    // QString compares UTF-16 units: letters past Z such as Ç and Ş come after it.
    std::stable_sort(g.begin(), g.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    return g;
}

QString CrmBack::durumMetni(const QVariant &sonDurum)
{
    // Only 2 and 3 have texts of their own; any other value, a missing one included, reads as
    // open.
    switch (tamsayi(sonDurum)) {
    case 2:
        return D("Beklemede");
    case 3:
        return D("Kapalı");
    default:
        return D("Açık");
    }
}

QString CrmBack::rotaMetni(const QVariant &rota)
{
    // Only a real boolean true counts as a route visit. The number 1 or the text "true" gives the
    // other text, because the type is checked first.
    return rota.typeId() == QMetaType::Bool && rota.toBool() ? D("Rota İşlemi") : D("Rota Değil");
}

QList<QVariantMap> CrmBack::disaAktarimSatirlari(const QList<QVariantMap> &satirlar, qint64 tur)
{
    QList<QVariantMap> l;
    // The loop variable is a copy on purpose: the added keys go into the result, and the caller's
    // rows stay as they were.
    for (QVariantMap s : satirlar) {
        // A row without TUR_ID counts as -1, so it is left out unless -1 itself is the type asked
        // for.
        if (tamsayi(s.value(L("TUR_ID")), -1) != tur)
            continue;
        s.insert(L("ROTA_BILGI"), rotaMetni(s.value(L("ROTA"))));
        s.insert(L("SON_DURUM_BILGI"), durumMetni(s.value(L("SON_DURUM"))));
        l << s;
    }
    return l;
}

QString CrmBack::tarihYaz(const QVariant &tarih, const QString &desen)
{
    QDateTime t;
    // Takes a ready date-time or text that KavTarih can read; anything else leaves t invalid and
    // gives "". The time is printed in local time, so 09:00 UTC appears as 12:00 at UTC+3.
    if (tarih.typeId() == QMetaType::QDateTime)
        t = tarih.toDateTime();
    else if (const auto k = KavTarih::oku(metin(tarih)))
        t = k->zaman;
    return t.isValid() ? t.toLocalTime().toString(desen) : QString();
}

QString CrmBack::raporHtml(const QString &sablon, const QList<QVariantMap> &satirlar, const QString &ustBilgi)
{
    // For the template "F*-*R" the mark is at 1: the frame is "F" and the row template starts at 1
    // + 3 = 4, which gives "R". Without a mark the whole text is the frame and the row template is
    // empty, so rows add nothing.
    const qsizetype ayrac = sablon.indexOf(L("*-*"));
    QString cerceve = ayrac < 0 ? sablon : sablon.left(ayrac);
    // The frame's column heads are language keys: the print follows the chosen language.
    // The asset itself stays as it is, since the service fills it too for the day-end mail.
    static const QRegularExpression basliklar(L("<th>([^<#]+)</th>"));
    QString cevrilmis;
    qsizetype son = 0;
    // The frame is rebuilt piece by piece: the text since the last match, then the translated
    // head, with son moving behind it. Heads that hold a '#' or an inner tag do not match the
    // pattern and are carried over as they are.
    for (auto it = basliklar.globalMatch(cerceve); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        cevrilmis += QStringView(cerceve).mid(son, m.capturedStart() - son);
        // Spaces around the head are cut off, because they would be part of the key that is looked
        // up. The translation is escaped since it goes into HTML as text.
        cevrilmis += L("<th>") + Static::getLangData(m.captured(1).trimmed()).toHtmlEscaped() + L("</th>");
        son = m.capturedEnd();
    }
    // Adds what follows the last head; with no match son is still 0 and this is the whole frame.
    // Translating before the placeholders are filled keeps the inserted rows and company head out
    // of the search.
    cevrilmis += QStringView(cerceve).mid(son);
    cerceve = cevrilmis;
    const QString satirSablonu = ayrac < 0 ? QString() : sablon.mid(ayrac + 3);
    const auto kacir = [](const QVariant &v) { return metin(v).toHtmlEscaped(); };
    QString kalemler;
    for (const auto &[ad, grup] : gruplaSatisElemaninaGore(satirlar)) {
        for (const QVariantMap &s : grup) {
            // Texts from the rows are escaped, so a title such as "A & B" prints as written and
            // cannot break the table. The date and the state text are produced here and go in
            // directly. The route text is read from ROTA_BILGI, not worked out from ROTA, so the
            // rows must already carry it.
            kalemler += yerlestir(satirSablonu,
                { { L("#SatışElemanı#"), ad.toHtmlEscaped() }, { L("#Baslik#"), kacir(s.value(L("BASLIK"))) },
                    { L("#IslemTarih#"), tarihYaz(s.value(L("TARIH")), L("dd.MM.yyyy HH:mm")) },
                    { L("#Icerik#"), kacir(s.value(L("ICERIK"))) }, { L("#Cari#"), kacir(s.value(L("CARI_UNVAN"))) },
                    { L("#Kullanici#"), kacir(s.value(L("CLIENT_NAME"))) },
                    { L("#SonDurum#"), durumMetni(s.value(L("SON_DURUM"))) },
                    { L("#SonHareket#"), kacir(s.value(L("SON_HAREKET"))) },
                    { L("#RotaBilgi#"), kacir(s.value(L("ROTA_BILGI"))) } });
        }
    }
    // The company's head is its own HTML and goes in as it is.
    return yerlestir(cerceve, { { L("#CrmRaporuUstBilgi#"), ustBilgi }, { L("#kalemler#"), kalemler } });
}

QCoro::Task<void> CrmBack::pdfYazdir(QList<QVariantMap> satirlar)
{
    // The template is read on each print. If that fails, the call ends with a log entry and the
    // caller is told nothing, as the task carries no result.
    const auto sablon = KavVarlik::oku(L("assets/static/tasarim_ziyaret_rapor.html"));
    if (!sablon) {
        qWarning() << "Ziyaret raporu tasarımı okunamadı";
        co_return;
    }
    // A blank setting gives an empty head, and the report is still printed.
    const QString ustBilgi = metin(Static::ayarlarJsonSistem().value(L("CRM_RAPOR_UST_BILGI")));
    co_await Ortak::pdfYazdir(raporHtml(QString::fromUtf8(*sablon), satirlar, ustBilgi));
}
