/*
 * Looks up a serial or lot code, counts it in the chosen warehouse through the service and keeps
 * the list of counts shown. Typed and scanned codes both reach kodAra, which leads to listeyeEkle
 * for a known code or to a choice of kind and product for an unknown one; seriLotEkle then posts
 * the record and koduYenile reads that code back into the list. sayilanlar holds the rows,
 * m_kodYerleri maps a code to its row places, and m_yazilanlar keeps the service's quantity for
 * rows edited by hand. Changes to the rows are wrapped in signals that the table model depends on.
 */
#include "SeriLotSayimPageState.h"

#include "KavDeger.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KwKaydedilmemis.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>
#include <utility>

namespace {

using KavDeger::bos;
using KavDeger::tamsayi;

QString D(const char *s)
{
    return Static::getLangData(QString::fromUtf8(s));
}

// A null value gives an empty list, which the callers read as no rows.
QList<QVariantMap> haritalar(const QVariant &v)
{
    QList<QVariantMap> l;
    for (const QVariant &s : v.toList())
        l << s.toMap();
    return l;
}

// A lost or unreadable answer says nothing of the code: it is never "not found".
bool yanitlandi(const IslemSonucu &c)
{
    // A null result with a service code is an answer without rows; a result of another type than a
    // list counts as unreadable.
    return c.servisKodu && (c.SonucJSON.isNull() || c.SonucJSON.typeId() == QMetaType::QVariantList);
}

// A value that is missing or not a number is written as -1.
QByteArray tamsayiJson(const QVariant &v)
{
    return QByteArray::number(tamsayi(v, -1));
}

} // namespace

// Written by hand because the types are mixed: an existing record sends its ID as a number, as in
// "ID":15, while a new one sends the text "-1", and VARYANT_ID is the text "0".
// SANAL_SERI_LOT_SLTYPE appears only when sanalTur is set, which kodAra does for a code the
// service does not know.
QByteArray SeriLotSayimKaydi::json() const
{
    QByteArray j = "{\"ID\":" + (id ? QByteArray::number(*id) : QByteArray("\"-1\""));
    j += ",\"SERI_LOT_CODE\":" + KavJson::yaz(kod);
    j += ",\"TARIH\":" + KavJson::yaz(KavTarih::servisMetni(tarih));
    j += ",\"AMBAR_NO\":" + tamsayiJson(ambarNo);
    j += ",\"CLIENT_ID\":" + tamsayiJson(clientId);
    j += ",\"MIKTAR\":" + KavJson::yaz(miktar);
    j += ",\"URUN_ID\":" + QByteArray::number(urunId);
    j += ",\"VARYANT_ID\":\"0\"";
    if (sanalTur)
        j += ",\"SANAL_SERI_LOT_SLTYPE\":" + QByteArray::number(*sanalTur);
    return j + '}';
}

SeriLotSayimPageState::SeriLotSayimPageState(QWidget *baglam, QObject *parent) : QObject(parent), m_baglam(baglam), m_sayim(new KwKaydetEylemi(this))
{
}

// Shows an alert with one button per choice and returns the value of the button pressed, or -1
// when the alert is closed in another way.
QCoro::Task<int> SeriLotSayimPageState::secenekSor(
    QWidget *baglam, QString baslik, QString mesaj, QList<Secenek> secenekler, QSize boyut)
{
    // Shared between this coroutine and the button handlers, because the buttons may already be
    // destroyed with the dialog when the answer is read.
    auto secim = std::make_shared<int>(-1);
    auto *icerik = new QWidget;
    icerik->setObjectName(L("secenekler"));
    auto *kolon = new QVBoxLayout(icerik);
    kolon->setContentsMargins(0, 0, 0, 0);
    for (const Secenek &s : std::as_const(secenekler)) {
        auto *b = new QPushButton(s.first);
        if (boyut.isValid())
            b->setFixedSize(boyut);
        const int deger = s.second;
        QObject::connect(b, &QPushButton::clicked, icerik, [secim, deger, icerik] {
            *secim = deger;
            // The dialog is looked up at the click, since icerik gets its window only once the
            // alert takes it in. Accepting the dialog ends the wait below.
            if (auto *d = qobject_cast<QDialog *>(icerik->window()))
                d->accept();
        });
        kolon->addWidget(b);
    }
    KwDialogs dialogs;
    co_await dialogs.showAlert(baglam, baslik, mesaj, false, icerik);
    co_return *secim;
}

// Without a warehouse nothing can be counted: an empty list or an unanswered question closes the
// page, and a single warehouse is taken without asking. The counted list is read only after the
// choice.
QCoro::Task<void> SeriLotSayimPageState::depoSec()
{
    QPointer<SeriLotSayimPageState> ben(this);
    const QList<QVariantMap> depolar = m_depo.yetkiliDepolariGetir();
    if (depolar.isEmpty()) {
        co_await depoYoksaKapat(D("Depo tanımı bulunamadı. Ekran kapatılacak"));
        co_return;
    }
    if (depolar.size() == 1) {
        seciliDepo = depolar.first();
    } else {
        QVariantList ogeler;
        for (const QVariantMap &d : depolar)
            ogeler << d;
        const int r = co_await m_dialogs.showRadioAlert(m_baglam, D("depo_seciniz"), ogeler, -1, L("NAME"), L("NR"));
        if (!ben)
            co_return;
        if (r < 0) {
            co_await depoYoksaKapat(D("Depo seçimi yapmalısınız."));
            co_return;
        }
        for (const QVariantMap &d : depolar) {
            if (tamsayi(d.value(L("NR")), -1) == r)
                seciliDepo = d;
        }
    }
    Q_EMIT degisti();
    co_await seriNoSayimListesiMetod();
}

// kapat is emitted after the alert has been answered, so the message can be read before the page
// goes.
QCoro::Task<void> SeriLotSayimPageState::depoYoksaKapat(QString mesaj)
{
    QPointer<SeriLotSayimPageState> ben(this);
    co_await m_dialogs.showAlert(m_baglam, D("Uyarı"), mesaj, false);
    if (ben)
        Q_EMIT kapat();
}

// An empty list means nothing was counted, while nullopt means the answer could not be read or the
// state is gone; callers must keep the two apart. The raw answer stays in m_sayilanCevabi so that
// a caller can say why it failed. No warehouse is chosen in the request, so rows of several may
// come back, and listeyeEkle sorts them by AMBAR_NO.
QCoro::Task<std::optional<QList<QVariantMap>>> SeriLotSayimPageState::sayilanlariGetir(QString aranan, QString slType)
{
    const KavHttp::Form form { { L("aranan"), aranan }, { L("depoId"), L("-1") }, { L("slType"), slType } };
    QPointer<SeriLotSayimPageState> ben(this);
    const IslemSonucu c = co_await m_http.httpPost(L("/Malzeme/SayilanSeriNumaralar"), form);
    if (!ben)
        co_return std::nullopt;
    m_sayilanCevabi = c;
    if (!yanitlandi(c))
        co_return std::nullopt;
    co_return haritalar(c.SonucJSON);
}

QCoro::Task<void> SeriLotSayimPageState::aramaBasarisiz(IslemSonucu cevap)
{
    const QString mesaj = kwOkumaHatasi(D("islem_hata"), cevap);
    co_await m_dialogs.showAlert(m_baglam, D("Uyarı"), mesaj, false);
}

QCoro::Task<void> SeriLotSayimPageState::seriNoSayimListesiMetod()
{
    QPointer<SeriLotSayimPageState> ben(this);
    const std::optional<QList<QVariantMap>> l = co_await sayilanlariGetir(QString(), L("-1"));
    if (!ben)
        co_return;
    // The model is told before the rows are replaced. The place index belongs to the old rows and
    // is rebuilt before the closing signal.
    Q_EMIT listeDegisecek();
    sayilanlar = l.value_or(QList<QVariantMap>());
    // The rows just read carry the service's own quantities, so there is no typed value left to
    // undo.
    m_yazilanlar.clear();
    yerleriKur();
    Q_EMIT listeDegisti();
    aramaMetni.clear();
    Q_EMIT degisti();
}

// Reads back one code after a change instead of the whole list, so the other rows keep their
// places and are not laid out again.
QCoro::Task<void> SeriLotSayimPageState::koduYenile(QString kod)
{
    QPointer<SeriLotSayimPageState> ben(this);
    const std::optional<QList<QVariantMap>> l = co_await sayilanlariGetir(kod, L("-1"));
    if (!ben)
        co_return;
    // an unread answer says nothing of the code: the whole list is read, as before
    if (!l) {
        co_await seriNoSayimListesiMetod();
        co_return;
    }
    // Typed quantities go back first, for other codes too, so the list ends up as a full reading
    // would show it. koduYerlestir also compares rows with the answer, and a typed value would
    // look like a difference.
    yazilanlariGeriAl();
    koduYerlestir(kod, *l);
    aramaMetni.clear();
    Q_EMIT degisti();
}

// Has to run again whenever rows are replaced or removed, since the rows behind them move. The
// places of a code come out in ascending order, which koduYerlestir relies on.
void SeriLotSayimPageState::yerleriKur()
{
    m_kodYerleri.clear();
    for (int i = 0; i < sayilanlar.size(); ++i)
        m_kodYerleri[sayilanlar.at(i).value(L("SERI_LOT_CODE")).toString()] << i;
}

// The remembered places are used only while they still point to rows with this code; one stale
// place rebuilds the whole index. The caller gets its own list and may change the rows while going
// through it.
QList<int> SeriLotSayimPageState::kodunYerleri(const QString &kod)
{
    const auto gecerli = [this, &kod](const QList<int> &yerler) {
        for (const int y : yerler)
            if (y >= sayilanlar.size() || sayilanlar.at(y).value(L("SERI_LOT_CODE")).toString() != kod)
                return false;
        return true;
    };
    // the list is public: rows put there by hand are found all the same
    if (!gecerli(m_kodYerleri.value(kod)))
        yerleriKur();
    return m_kodYerleri.value(kod);
}

// Merges the answer for one code into the list by ID. With the code at rows 2, 5 and 9 holding IDs
// a, b and c, and an answer of a changed, c and d, row 9 stays, row 5 is removed, row 2 is
// rewritten and d is added at the end.
void SeriLotSayimPageState::koduYerlestir(const QString &kod, const QList<QVariantMap> &cevap)
{
    // the service matches the text loosely: only this very code's counts are its
    QList<QVariantMap> gelen;
    for (const QVariantMap &m : cevap)
        if (m.value(L("SERI_LOT_CODE")).toString() == kod)
            gelen << m;
    QHash<QString, qsizetype> gelenYeri;
    for (qsizetype i = 0; i < gelen.size(); ++i)
        gelenYeri.insert(gelen.at(i).value(L("ID")).toString(), i);
    // Marks the answer rows that already have a place in the list; those left unmarked are the new
    // ones.
    QList<bool> yerinde(gelen.size(), false);
    // The places are ascending and are walked from the last one, so removing a row does not shift
    // those still to be visited.
    const QList<int> yerler = kodunYerleri(kod);
    bool silindiMi = false;
    // a count the service still holds stays where it is; one it no longer holds goes
    for (qsizetype j = yerler.size() - 1; j >= 0; --j) {
        const int y = yerler.at(j);
        const qsizetype g = gelenYeri.value(sayilanlar.at(y).value(L("ID")).toString(), -1);
        // A second listed row with an ID that is already matched fails this test and is removed
        // like a vanished one.
        if (g >= 0 && !yerinde.at(g)) {
            yerinde[g] = true;
            // An unchanged row sends no signal, so the table does not paint it for nothing.
            if (sayilanlar.at(y) != gelen.at(g)) {
                sayilanlar[y] = gelen.at(g);
                Q_EMIT satirDegisti(y);
            }
            continue;
        }
        Q_EMIT silinecek(y);
        sayilanlar.removeAt(y);
        silindiMi = true;
        Q_EMIT silindi();
    }
    // A removal moves the later rows of other codes up as well, so the index is rebuilt for all of
    // them before new rows are added.
    if (silindiMi)
        yerleriKur();
    // new counts come last, as the service lists them
    QList<QVariantMap> yeniler;
    for (qsizetype i = 0; i < gelen.size(); ++i)
        if (!yerinde.at(i))
            yeniler << gelen.at(i);
    if (yeniler.isEmpty())
        return;
    // The model needs the first new row and the count before the list grows. New places are larger
    // than the existing ones, so the index stays in order without a rebuild.
    const int ilk = int(sayilanlar.size());
    Q_EMIT eklenecek(ilk, int(yeniler.size()));
    QList<int> &kodunki = m_kodYerleri[kod];
    for (qsizetype i = 0; i < yeniler.size(); ++i) {
        kodunki << int(sayilanlar.size());
        sayilanlar << yeniler.at(i);
    }
    Q_EMIT eklendi();
}

// Puts the service's quantity back into rows edited by hand. The exchange empties m_yazilanlar
// first, so an edit is undone once, and a row that has left the list is passed over.
void SeriLotSayimPageState::yazilanlariGeriAl()
{
    const auto yazilanlar = std::exchange(m_yazilanlar, {});
    for (auto it = yazilanlar.cbegin(); it != yazilanlar.cend(); ++it) {
        for (const int y : kodunYerleri(it.value().first)) {
            // A code can have several counts, for instance in different warehouses; the ID picks
            // out the one that was edited.
            if (sayilanlar.at(y).value(L("ID")).toString() != it.key())
                continue;
            sayilanlar[y].insert(L("MIKTAR"), it.value().second);
            Q_EMIT satirDegisti(y);
        }
    }
}

// Fills in what a new count has whichever way its code was found; the callers add the product and,
// where needed, the ID, kind or quantity. Without a warehouse ambarNo stays empty and json()
// writes -1.
SeriLotSayimKaydi SeriLotSayimPageState::yeniKayit(const QString &kod) const
{
    SeriLotSayimKaydi k;
    k.kod = kod;
    k.tarih = QDateTime::currentDateTime();
    k.ambarNo = seciliDepo ? seciliDepo->value(L("NR")) : QVariant();
    k.clientId = m_localStorage.storagePersonelGetirMapped().value(L("ID"));
    return k;
}

// Runs the search through m_sayim, the same action barkodOkut uses, so typed and scanned codes
// share one action.
QCoro::Task<void> SeriLotSayimPageState::seriLotAra()
{
    co_await m_sayim->calistir([this] { return kodAra(); });
}

// Asks for the code among the defined ones first: one hit is counted, several open a picker, and
// none leads to a check of the existing counts before a new code is offered.
QCoro::Task<void> SeriLotSayimPageState::kodAra()
{
    QPointer<SeriLotSayimPageState> ben(this);
    // Copied because the search field may change aramaMetni during the waits, and the later steps
    // must use the text that was searched.
    const QString aranan = aramaMetni;
    const KavHttp::Form form { { L("aranan"), aranan }, { L("urunID"), L("-1") }, { L("slType"), L("-1") } };
    const IslemSonucu c = co_await m_http.httpPost(L("/malzeme/SeriLotAraHamKayitlar"), form);
    if (!ben)
        co_return;
    // An unread answer must stop here: treated as no hit, it would offer to enter a code that may
    // well exist.
    if (!yanitlandi(c)) {
        co_await aramaBasarisiz(c);
        co_return;
    }
    const QList<QVariantMap> hamlar = haritalar(c.SonucJSON);
    if (hamlar.size() == 1) {
        co_await listeyeEkle(hamlar.first());
        co_return;
    }
    if (hamlar.size() > 1) {
        const QVariantMap argumanlar { { L("mod"), 2 },
            { L("urun"), QVariantMap { { L("LOGICALREF"), -1 }, { L("NAME"), QString() } } }, { L("aranan"), aranan },
            { L("girenSeriLotlar"), false } };
        const QVariant secilen = co_await SayfaKayitlari::modalAc(m_baglam, L("SeriLotTanimlamalariPage"), argumanlar);
        // A picker closed without a choice does not return a map, and nothing is counted.
        if (!ben || secilen.typeId() != QMetaType::QVariantMap)
            co_return;
        co_await listeyeEkle(secilen.toMap());
        co_return;
    }
    const std::optional<QList<QVariantMap>> temp = co_await sayilanlariGetir(aranan, L("-1"));
    if (!ben)
        co_return;
    if (!temp) {
        co_await aramaBasarisiz(m_sayilanCevabi);
        co_return;
    }
    // The code is already among the counts although it is not a defined one, so the user is told
    // and no second record is made.
    if (!temp->isEmpty()) {
        co_await m_dialogs.showAlert(m_baglam, D("Bilgi"), D("Temp olarak kayıt bulunmaktadır"), false);
        co_return;
    }
    // Made before the questions, so the record carries the time and warehouse of the search and
    // not of the last answer.
    SeriLotSayimKaydi kayit = yeniKayit(aranan);
    // The values follow SLTYPE: 1 for a lot, whose quantity the table lets the user edit, and 2
    // for a serial number.
    const QList<Secenek> turler { { D("Seri"), 2 }, { D("Lot"), 1 } };
    const int tur = co_await secenekSor(
        m_baglam, D("Seri-lot numarası bulunamadı."), D("Lütfen tür belirtiniz."), turler, QSize(250, 50));
    if (!ben)
        co_return;
    if (tur < 0) {
        co_await m_dialogs.showAlert(m_baglam, D("Uyarı"), D("Tür seçimi yapmadınız."), false);
        co_return;
    }
    const QVariantMap argumanlar { { L("cokluUrunSecimi"), false }, { L("sayfaModu"), qint64(1) },
        { L("belgeTipi"), qint64(1) }, { L("haricUrunRefleri"), QVariantList() }, { L("tumunuSecGoster"), false } };
    const QVariant urun = co_await SayfaKayitlari::modalAc(m_baglam, L("StokListePage"), argumanlar);
    if (!ben)
        co_return;
    // the picker hands back the chosen row, alone or in a list
    QVariantMap secilen = urun.toMap();
    if (urun.typeId() == QMetaType::QVariantList && !urun.toList().isEmpty())
        secilen = urun.toList().first().toMap();
    if (secilen.value(L("STOK_KARTI")).typeId() == QMetaType::QVariantMap)
        secilen = secilen.value(L("STOK_KARTI")).toMap();
    // Also covers a picker closed without a choice, where secilen is an empty map.
    if (bos(secilen.value(L("LOGICALREF")))) {
        co_await m_dialogs.showAlert(m_baglam, D("Uyarı"), D("Ürün seçimi yapmadınız."), false);
        co_return;
    }
    kayit.urunId = tamsayi(secilen.value(L("LOGICALREF")), -1);
    kayit.sanalTur = tur;
    co_await seriLotEkle(kayit);
}

// Counts a code the service knows. If it has no count yet the record is sent at once; otherwise
// the user chooses between updating the count found, adding to it, keeping both or giving up.
QCoro::Task<void> SeriLotSayimPageState::listeyeEkle(QVariantMap ham)
{
    QPointer<SeriLotSayimPageState> ben(this);
    aramaMetni.clear();
    Q_EMIT degisti();
    const QString kod = ham.value(L("CODE")).toString();
    const qint64 slType = tamsayi(ham.value(L("SLTYPE")), -1);
    const std::optional<QList<QVariantMap>> cevap = co_await sayilanlariGetir(kod, QString::number(slType));
    if (!ben)
        co_return;
    if (!cevap) {
        co_await aramaBasarisiz(m_sayilanCevabi);
        co_return;
    }
    // the service matches the text loosely: only a count of this very code is one of it
    QList<QVariantMap> mevcut;
    for (const QVariantMap &m : *cevap)
        if (m.value(L("SERI_LOT_CODE")).toString() == kod)
            mevcut << m;
    SeriLotSayimKaydi kayit = yeniKayit(kod);
    kayit.urunId = tamsayi(ham.value(L("ITEMREF")), -1);
    if (mevcut.isEmpty()) {
        co_await seriLotEkle(kayit);
        co_return;
    }
    // The default here is -1 and for the rows below -2, so a row without a warehouse number does
    // not match a missing choice.
    const qint64 seciliNr = seciliDepo ? tamsayi(seciliDepo->value(L("NR")), -1) : -1;
    const QVariantMap &ilk = mevcut.first();
    // the count of the selected warehouse when there is one, else the first returned
    QVariantMap hedef = ilk;
    for (const QVariantMap &m : mevcut) {
        if (tamsayi(m.value(L("AMBAR_NO")), -2) == seciliNr) {
            hedef = m;
            break;
        }
    }
    // Adding to a count and keeping both are offered for lots only, and keeping both only when the
    // first count found lies in another warehouse. A serial number can just be updated or given
    // up.
    QList<Secenek> secenekler { { D("Kaydetme işlemine devam et"), 1 } };
    if (slType == 1)
        secenekler.append({ D("Var olanın üzerine ekle"), 2 });
    if (slType == 1 && tamsayi(ilk.value(L("AMBAR_NO")), -2) != seciliNr)
        secenekler.append({ D("Her iki kayıdıda tut.(Eğer farklı depolardaysa)"), 3 });
    secenekler.append({ D("Vazgeç"), -1 });
    const int secim = co_await secenekSor(m_baglam, D("Uyarı"),
        D("Girilen kod ") + ilk.value(L("DEPO_ADI")).toString() + D(" deposunda bulundu. Ne yapmak ister siniz?"),
        secenekler);
    // The give-up button and closing the alert both return -1.
    if (!ben || secim < 0)
        co_return;
    // With an ID the service updates that count. Choice 3 leaves it unset, so json() writes "-1"
    // and a separate record is made.
    if (secim == 1 || secim == 2)
        kayit.id = tamsayi(hedef.value(L("ID")), -1);
    // the quantity added to is the one of the count that is updated
    if (secim == 2)
        kayit.miktar = 1.0 + KavDeger::sayi(hedef.value(L("MIKTAR")));
    co_await seriLotEkle(kayit);
}

QCoro::Task<void> SeriLotSayimPageState::seriLotEkle(SeriLotSayimKaydi kayit)
{
    QPointer<SeriLotSayimPageState> ben(this);
    const KavHttp::Form form { { L("sayimJSON"), QString::fromUtf8(kayit.json()) } };
    co_await m_http.httpPost(L("/Malzeme/SeriLotSayimEkleGuncelle"), form);
    if (!ben)
        co_return;
    // The row is read back from the service and not put together here, so the list shows what was
    // stored.
    co_await koduYenile(kayit.kod);
}

// Takes the row by value, as the list may change while the question is open. After the deletion
// the code is read again, and koduYerlestir drops the row the service no longer holds.
QCoro::Task<void> SeriLotSayimPageState::listedenKaldir(QVariantMap satir)
{
    QPointer<SeriLotSayimPageState> ben(this);
    const bool evet = co_await m_dialogs.silmeSor(m_baglam, D("Bilgi"),
        satir.value(L("SERI_LOT_CODE")).toString()
            + D(" numaralı kayıt listeden kaldırılacaktır. Devam etmek istiyor musunuz?"));
    if (!ben || !evet)
        co_return;
    const KavHttp::Form form { { L("id"), satir.value(L("ID")).toString() } };
    co_await m_http.httpPost(L("/Malzeme/SeriNoSayimSil"), form);
    if (!ben)
        co_return;
    co_await koduYenile(satir.value(L("SERI_LOT_CODE")).toString());
}

QCoro::Task<void> SeriLotSayimPageState::barkodOkut()
{
    co_await m_sayim->calistir([this] { return kodOkut(); });
}

// Calls kodAra directly and not seriLotAra, because barkodOkut has already started this inside
// m_sayim.
QCoro::Task<void> SeriLotSayimPageState::kodOkut()
{
    QPointer<SeriLotSayimPageState> ben(this);
    const QString kod = co_await Ortak::barcodeScanner();
    if (!ben || kod.isEmpty())
        co_return;
    aramaMetni = kod;
    Q_EMIT degisti();
    co_await kodAra();
}

// Changes the quantity in the list only. A row outside the list is ignored, and no signal is sent
// because the model's setData reports the change itself.
void SeriLotSayimPageState::miktarDegisti(int satir, const QString &metin)
{
    if (satir < 0 || satir >= sayilanlar.size())
        return;
    const QVariantMap &s = sayilanlar.at(satir);
    const QString id = s.value(L("ID")).toString();
    // Only the first edit stores the old value: with 3 from the service, then 5 and 7 typed, 3 is
    // remembered and yazilanlariGeriAl can restore it.
    if (!m_yazilanlar.contains(id))
        m_yazilanlar.insert(id, { s.value(L("SERI_LOT_CODE")).toString(), s.value(L("MIKTAR")) });
    sayilanlar[satir].insert(L("MIKTAR"), Ortak::inputFormatMoney(metin));
}
