/*
 * Holds the state of an editor for one user's rights: it loads the user's record, page flags and
 * property document, describes the controls that show them, takes the edits and saves them. init
 * runs the reads in order, and until ozellikAyarla has filled belge there is no document to edit.
 * From then on deger and secililer read belge by a path of keys, and the change handlers write to
 * it through yaz. The page flags live apart in sayfalar; personelYetkiGuncelle sends them first
 * and the document second. Redrawing, asking and closing go through callbacks that may be unset,
 * so they are tested before use.
 */
#include "PersonelYetkiPageState.h"

#include "BllCariKart.h"
#include "BllDepo.h"
#include "BllKullanici.h"
#include "KavHata.h"
#include "KavHttpOrtak.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KwDialogs.h"
#include "KwKaydedilmemis.h"
#include "Ortak.h"
#include "Static.h"
#include "Yetki.h"
#include "personel_yonetimi/PersonelYetkisi.h"
#include "YonetimYardim.h"

#include <QColor>
#include <cmath>

using namespace YonetimYardim;

namespace {

// A group at the top level of the document, so its path has one step, while the groups from
// yetkiYolu lie two steps deep.
const QString kullaniciYolu = QStringLiteral("KULLANICI_OZELLIK");
const QString sablonYolu = QStringLiteral("NUMARA_SABLONU_STRING");

// Path to a rights group under YETKI_ROOT, in the form deger, yaz and gorunur walk: "CARI_YETKI"
// becomes the two steps YETKI_ROOT, CARI_YETKI.
QStringList yetkiYolu(const char *grup)
{
    return { QStringLiteral("YETKI_ROOT"), QString::fromLatin1(grup) };
}

// A name that is not among the static lists gives an empty list, so a misspelt name shows up as a
// control without options, not as an error.
QVariantList liste(const char *ad)
{
    return Static::staticListe().value(QString::fromLatin1(ad));
}

// The list comes in by value, so removing rows here leaves the shared static list whole for the
// other controls. Rows whose ID is not a number stay in.
QVariantList disinda(QVariantList l, qint64 id)
{
    l.erase(std::remove_if(l.begin(), l.end(), [id](const QVariant &v) {
        // The number test comes first because toLongLong turns an unreadable ID into 0, and a call
        // with id 0 would then drop that row too.
        return KavJson::sayiMi(v.toMap().value(L("ID"))) && v.toMap().value(L("ID")).toLongLong() == id;
    }),
        l.end());
    return l;
}

// Wraps typed rows as QVariants, the form that Kontrol options and the page save take; the order
// is kept.
QVariantList haritaListesi(const QList<QVariantMap> &l)
{
    QVariantList v;
    for (const QVariantMap &m : l)
        v << m;
    return v;
}

// The value's text for the search: numbers as the platform writes them, lists and maps as JSON.
QString aramaMetni(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QVariantList:
    case QMetaType::QVariantMap:
    case QMetaType::QStringList:
        return QString::fromUtf8(KavJson::yaz(v));
    default:
        // An empty value gives an empty text, so it is found only through its key or caption.
        return KavDeger::bos(v) ? QString() : v.toString();
    }
}

// The caption as shown, Turkish capitals folded first: "İskonto" is found by "iskonto".
bool etiketTutar(const QString &etiket, const QString &aranan)
{
    // Both sides go through the same two foldings; folding only one of them would make equal words
    // differ.
    return Ortak::trLowerCase(etiket).toLower().contains(Ortak::trLowerCase(aranan).toLower());
}

// Compares loosely because IDs come from different sources: two numbers match by value, so 5 and
// 5.0 are equal, and a number matches its text, so 5 equals "5". Two missing values also count as
// equal.
bool ayniDeger(const QVariant &a, const QVariant &b)
{
    if (KavJson::sayiMi(a) && KavJson::sayiMi(b))
        return a.toDouble() == b.toDouble();
    return a.toString() == b.toString();
}

// Builds a control with the defaults of the commonest kind, a yes/no choice whose options are
// keyed by ID and NAME. A caller with other field names passes them as the last two arguments.
PersonelYetkiPageState::Kontrol kontrol(const QStringList &yol, const char *anahtar, const QString &etiket,
    PersonelYetkiPageState::Tur tur = PersonelYetkiPageState::Tur::EvetHayir, const QVariantList &secenekler = {},
    const QString &degerAnahtari = QStringLiteral("ID"), const QString &metinAnahtari = QStringLiteral("NAME"))
{
    PersonelYetkiPageState::Kontrol k;
    k.yol = yol;
    k.anahtar = QString::fromLatin1(anahtar);
    k.etiket = etiket;
    k.tur = tur;
    // For EvetHayir the list passed in is ignored and GENEL_ONAY_TURLERI is used. A control that
    // needs its own two-way list must therefore be of type Secim.
    k.secenekler = tur == PersonelYetkiPageState::Tur::EvetHayir ? liste("GENEL_ONAY_TURLERI") : secenekler;
    k.degerAnahtari = degerAnahtari;
    k.metinAnahtari = metinAnahtari;
    return k;
}

} // namespace

// Only stores its arguments and sets the four "select all" switches to off; the reading is left to
// init, which can wait for answers.
PersonelYetkiPageState::PersonelYetkiPageState(qint64 personelId, QVariantList kasaArgumani)
    : m_personelId(personelId)
    , m_kasaArgumani(std::move(kasaArgumani))
{
    for (const QString &b : bayraklar())
        tumunuSec.insert(b, false);
}

void PersonelYetkiPageState::ciz()
{
    if (yenile)
        yenile();
}

// Loads in stages: first the user with pages and document, without which the editor closes, then
// the option lists, and last the firms, whose failure leaves the editor usable.
QCoro::Task<void> PersonelYetkiPageState::init()
{
    // Without the access right nothing is read. belge stays empty, so personelYetkiGuncelle
    // returns at once and gorunur hides the controls.
    if (!PersonelYetkisi::var(PersonelYetkisi::Islem::Erisim))
        co_return;
    const bool yuklendi = co_await personelAyarla();
    if (!yuklendi) {
        // A spinner without end would be no message at all; nothing to edit is left open.
        const QString mesaj = kwOkumaHatasi(dil("Personelin yetkileri okunamadı; hiçbir şey değiştirilmedi."), m_okumaCevabi);
        if (uyari)
            co_await uyari(dil("Uyarı"), mesaj);
        if (kapat)
            kapat(1);
        co_return;
    }
    depolariGetir();
    bankaHesaplariGetir();
    co_await odemePlaniGetir();
    // Set only when the document and the lists before it are in. Until then yetkiKopyala sends -1
    // instead of asking for the open tab.
    sekmeDenetcisiVar = true;
    ciz();
    co_await firmalarDonemlerMetod();
    co_await getB2BFirms();
}

// Reads the record, then the pages, then unpacks the document, and stops at the first step that
// fails. m_okumaCevabi holds the answer of the latest read, so that init can put the reason into
// its message.
QCoro::Task<bool> PersonelYetkiPageState::personelAyarla()
{
    BllKullanici::Okunan kayit = co_await m_back.personelGetirByID(m_personelId);
    m_okumaCevabi = kayit.cevap;
    personel = std::move(kayit.kayit);
    if (!personel)
        co_return false;
    kasalistesiOlustur();
    // Needs the record first: both the user's ID and the AUTH_ID come from it.
    const PersonelBack::SayfaOkumasi okunan = co_await m_back.sayfalariGetir(
        KavDeger::tamsayi(personel->value(L("ID"))), KavDeger::tamsayi(personel->value(L("AUTH_ID"))));
    m_okumaCevabi = okunan.cevap;
    if (!okunan.sayfalar)
        co_return false;
    sayfalar = *okunan.sayfalar;
    // a stored document that is no JSON object: the service said yes, the reason is ours
    m_okumaCevabi = IslemSonucu();
    if (!ozellikAyarla())
        co_return false;
    // The snapshots are taken after ozellikAyarla, from belge and not from the stored text.
    // Differences that Yetki makes while taking the text in therefore do not count as edits in
    // degisti.
    m_okunanSayfalar = sayfalar;
    m_okunanBelge = *belge;
    ciz();
    co_return true;
}

// Turns the stored OZELLIK_JSON text into belge by way of a Yetki object. A missing, empty or
// non-text value is no error: the document then is what a new Yetki holds. Text that does not
// parse to a JSON object returns false before belge is assigned, so it cannot be replaced by
// defaults at a later save.
bool PersonelYetkiPageState::ozellikAyarla()
{
    Yetki yetki;
    const QVariant kayitli = personel ? personel->value(L("OZELLIK_JSON")) : QVariant();
    if (kayitli.typeId() == QMetaType::QString && !kayitli.toString().isEmpty()) {
        QString hata;
        const QVariant cozulen = KavJson::parse(kayitli.toString().toUtf8(), &hata);
        if (!hata.isEmpty() || cozulen.typeId() != QMetaType::QVariantMap)
            return false;
        yetki.personelOzellikAyarla(cozulen.toMap());
    }
    belge = yetki.personelOzellik();
    ciz();
    // Must follow the assignment of belge, because it looks the account's reference up in there.
    onTanimliCariGetir();
    return true;
}

// Fetches the row of the default account, since the document keeps only its reference and the
// caption needs the name. If no row is found, onTanimliCari stays as it was.
void PersonelYetkiPageState::onTanimliCariGetir()
{
    const QVariant id = deger(yetkiYolu("CARI_YETKI"), L("ON_TANIMLI_CARI_ID"));
    // A reference that is not a number is searched as -1, so the filter is still present; leaving
    // it out would ask for accounts without that condition.
    const qint64 ref = KavJson::sayiMi(id) ? id.toLongLong() : -1;
    const QList<QVariantMap> satirlar = BllCariKart().getAll({ { L("LOGICALREF"), ref } });
    if (!satirlar.isEmpty())
        onTanimliCari = satirlar.first();
    ciz();
}

// The option lists are read whole: a choice past the page size would be dropped at the
// next change of its control.
void PersonelYetkiPageState::depolariGetir()
{
    depolar = BllDepo().getAll({}, std::nullopt, false);
}

void PersonelYetkiPageState::bankaHesaplariGetir()
{
    bankaHesaplari = m_banka.getAll({}, std::nullopt, false);
    ciz();
}

// The plans serve as options for two controls in belgeKontrolleri, which picks them up when it is
// next called.
QCoro::Task<void> PersonelYetkiPageState::odemePlaniGetir()
{
    const M_SABIT_MODEL sabitler = co_await m_sabit.sabitleriGetir();
    odemePlanlari = sabitler.odemePlanlari;
    ciz();
}

QCoro::Task<void> PersonelYetkiPageState::firmalarDonemlerMetod()
{
    // The exception is caught here because init awaits this before getB2BFirms: passed on, it
    // would end init and the portal firms would not be read. The list is left empty instead.
    try {
        firmalar = co_await m_firma.firmalarDonemlerMetod(false);
    } catch (const KavHata &) {
        firmalar.clear();
    }
}

QCoro::Task<void> PersonelYetkiPageState::getB2BFirms()
{
    const IslemSonucu cevap = co_await kavHttpOrtak().httpGet(L("/V604Genel/GetAllSettings"));
    // Code 1 alone is not enough: an answer whose content is no list also takes the error path.
    // b2bFirmalar then keeps its former content and the editor stays open.
    if (cevap.kod() == 1 && cevap.SonucJSON.typeId() == QMetaType::QVariantList) {
        b2bFirmalar = cevap.SonucJSON.toList();
        ciz();
        co_return;
    }
    KwDialogs::snackBar(dil("Uyarı"), dil("B2B firmaları getirilirken hata oluştu"), 3000, QColor(Qt::red));
}

// Takes over just the two fields that cokluDegisti stores for a chosen cash desk. Clearing first
// keeps a repeated load from doubling the rows.
void PersonelYetkiPageState::kasalistesiOlustur()
{
    kasalar.clear();
    for (const QVariant &v : m_kasaArgumani) {
        const QVariantMap k = v.toMap();
        kasalar << QVariantMap { { L("LOGICALREF"), k.value(L("LOGICALREF")) }, { L("NAME"), k.value(L("NAME")) } };
    }
}

// Saves in two steps, page flags and then the user's record with the document in it. The second is
// sent only if the first answered with code 1, so a failure can leave the pages stored and the
// rest not; the message at the end tells these cases apart.
QCoro::Task<void> PersonelYetkiPageState::personelYetkiGuncelle()
{
    if (kaydediliyor || !personel || !belge)
        co_return;
    if (!degistirebilir()) {
        if (uyari)
            co_await uyari(dil("Uyarı"), dil("Yetkiniz Bulunmamaktadır. Yöneticiniz ile iletişime geçiniz."));
        co_return;
    }
    // Set before the first co_await. While this call waits for its answer, another click can enter
    // the method, and the test at the top turns it away.
    kaydediliyor = true;
    ciz();
    const qint64 id = KavDeger::tamsayi(personel->value(L("ID")));
    const IslemSonucu sayfaCevabi = co_await m_back.personelSayfaKaydet(haritaListesi(sayfalar), id);
    // Starts as a copy of the page answer, so that if the second step is skipped the message below
    // is built from the answer that failed.
    IslemSonucu cevap = sayfaCevabi;
    if (sayfaCevabi.kod() == 1) {
        // The whole document, keys without a control included; a portal firm stored whole
        // before goes back without its settings row.
        const QVariant firma = deger({ kullaniciYolu }, L("B2B_YETKILI_FIRMA"));
        if (firma.typeId() == QMetaType::QVariantMap)
            yaz({ kullaniciYolu }, L("B2B_YETKILI_FIRMA"), portalFirmasi(firma.toMap()));
        // The text goes into the record in memory before sending. After a failed save it stays
        // there, and the next attempt overwrites it with the document as it is then.
        personel->insert(L("OZELLIK_JSON"), QString::fromUtf8(KavJson::yaz(*belge)));
        cevap = co_await m_back.personelEkleGuncelle(*personel);
    }
    if (sayfaCevabi.kod() == 1 && cevap.kod() == 1) {
        KwDialogs::snackBar(dil("bilgi"), dil("islem_basarili"), 1500);
        const QVariant girisYapan = KavLocalStorage().storagePersonelGetirMapped().value(L("ID"));
        // The signed-in user has edited their own rights, so a reset is offered. Accepting it runs
        // sifirla and closes with 1; declining, or having no callback to ask with, closes with 2.
        // For another user the editor simply closes with 1.
        if (KavJson::sayiMi(girisYapan) && girisYapan.toLongLong() == id) {
            bool evet = false;
            if (sifirlamaSor)
                evet = co_await sifirlamaSor();
            if (evet) {
                if (sifirla)
                    co_await sifirla();
                if (kapat)
                    kapat(1);
            } else if (kapat) {
                kapat(2);
            }
        } else if (kapat) {
            kapat(1);
        }
        // kaydediliyor stays set after success, so this object starts no further save while it is
        // being closed.
        co_return;
    }
    QString mesaj;
    // The page code has to be tested as well: when the page step fails, cevap is the page answer,
    // and a code 2 in it would otherwise be reported as a user name already taken.
    if (sayfaCevabi.kod() == 1 && cevap.kod() == 2)
        mesaj = dil("Kullanıcı adı kullanımda!");
    else if (sayfaCevabi.kod() != 1)
        mesaj = kwIslemHatasi(dil("İşlem sırasında bir hata oluştu!"), cevap);
    else
        // the pages went through: only the rest is in doubt
        mesaj = kwOkumaHatasi(dil("İşlem sırasında bir hata oluştu!"), cevap) + QLatin1Char('\n')
            + dil(cevap.reddedildi() || cevap.alinmadi()
                    ? "Sayfa yetkileri kaydedildi, diğer yetkiler kaydedilmedi."
                    : "Sayfa yetkileri kaydedildi, diğer yetkilerin kaydedilip kaydedilmediği belli değil.");
    // The button comes back only after the answer: one editor never sends two saves at once.
    kaydediliyor = false;
    ciz();
    if (uyari)
        co_await uyari(dil("uyari"), mesaj);
}

// Compares the current content with the snapshots from loading, so no handler has to keep a
// changed flag. Before the document is loaded the answer is false.
bool PersonelYetkiPageState::degisti() const
{
    return belge && (sayfalar != m_okunanSayfalar || *belge != m_okunanBelge);
}

// Two conditions must hold: the general right to update and the permission for this very record.
// With no record loaded, the second check gets an empty map.
bool PersonelYetkiPageState::degistirebilir() const
{
    return PersonelYetkisi::var(PersonelYetkisi::Islem::Guncelle)
        && PersonelYetkisi::kayitDegistirilebilir(personel.value_or(QVariantMap()));
}

// Copies between this user and one picked from the list. It works on the server and closes the
// editor afterwards, so edits made here but not saved are not part of it.
QCoro::Task<void> PersonelYetkiPageState::yetkiKopyala()
{
    if (!degistirebilir()) {
        if (uyari)
            co_await uyari(dil("Uyarı"), dil("Yetkiniz Bulunmamaktadır. Yöneticiniz ile iletişime geçiniz."));
        co_return;
    }
    // Falls back to the ID given to the constructor when the record is not loaded or has no usable
    // ID.
    const qint64 id = personel ? KavDeger::tamsayi(personel->value(L("ID")), m_personelId) : m_personelId;
    QVariantList kullanicilar;
    for (const QVariantMap &k : BllKullanici().okunurKullanicilar())
        if (KavDeger::tamsayi(k.value(L("ID")), -1) != id)
            kullanicilar << k;
    int secilen = -1;
    if (personelSec)
        secilen = co_await personelSec(kullanicilar);
    // -1 stands for no choice, also when personelSec is unset. The user's own ID is refused again
    // although the list leaves it out, because the callback could return any number.
    if (secilen <= 0 || secilen == id)
        co_return;
    // The open tab narrows the copy; -1 is sent when the tabs are not ready or nobody can say
    // which one is open.
    const int tur = sekmeDenetcisiVar && acikSekme ? acikSekme() : -1;
    const IslemSonucu cevap = co_await m_back.personelYetkiKopyala(id, secilen, tur);
    if (cevap.basarili()) {
        KwDialogs::snackBar(dil("bilgi"), dil("islem_basariyla_tamamlandi"), 1000);
        if (kapat)
            kapat(1);
    } else {
        KwDialogs::snackBar(dil("uyari"), kwKayitHatasi(dil("yetki_ve_ozellikler"), cevap), 4000);
    }
}

// The column names double as keys of tumunuSec and of the page records, so the constructor, the
// switches and the saved rows have to use the same four.
const QStringList &PersonelYetkiPageState::bayraklar()
{
    static const QStringList l { L("C_ACCESS"), L("C_ADD"), L("C_UPDATE"), L("C_DELETE") };
    return l;
}

bool PersonelYetkiPageState::switchlerVar() const
{
    return personel && KavDeger::tamsayi(personel->value(L("AUTH_ID"))) == 3;
}

// Reads the first record with this page ID, the same one sayfaBayragiAyarla writes. An unknown
// page or a missing flag reads as false.
bool PersonelYetkiPageState::sayfaBayragi(const QVariant &pageId, const QString &bayrak) const
{
    for (const QVariantMap &s : sayfalar)
        if (ayniDeger(s.value(L("PAGE_ID")), pageId))
            return s.value(bayrak).toBool();
    return false;
}

// A page is at the top when its parent is 0. A page that is not in the list also counts as top, so
// it is not taken for the child of something.
bool PersonelYetkiPageState::ustSayfa(const QVariant &pageId) const
{
    for (const QVariantMap &s : sayfalar)
        if (ayniDeger(s.value(L("PAGE_ID")), pageId))
            return KavDeger::tamsayi(s.value(L("PARENT_PAGE_ID"))) == 0;
    return true;
}

// Leaves tumunuSec alone: after "select all" the common switch can stay on while a single page is
// turned off here.
void PersonelYetkiPageState::sayfaBayragiAyarla(const QVariant &pageId, const QString &bayrak, bool deger)
{
    // Only the first record of the page: its parent and children keep their flags.
    for (QVariantMap &s : sayfalar)
        if (ayniDeger(s.value(L("PAGE_ID")), pageId)) {
            s.insert(bayrak, deger);
            break;
        }
    ciz();
}

// Writes the flag into the page records as well as the common switch, because only sayfalar is
// sent at saving; tumunuSec is there for display.
void PersonelYetkiPageState::sayfaTumunuGuncelle(const QString &bayrak, bool deger)
{
    tumunuSec.insert(bayrak, deger);
    for (QVariantMap &s : sayfalar)
        s.insert(bayrak, deger);
    ciz();
}

// An empty search matches. Otherwise a part of the key or of the value is enough, whatever the
// case: "isk" finds SIPARIS_MAX_ISKONTO_ORAN.
bool PersonelYetkiPageState::aramaTutar(const QString &anahtar, const QVariant &deger, const QString &aranan)
{
    if (aranan.isEmpty())
        return true;
    const QString a = aranan.toLower();
    return anahtar.toLower().contains(a) || aramaMetni(deger).toLower().contains(a);
}

// Decides whether a control is shown under the current search. Its key must exist in the document,
// even when nothing is searched for, so a control added to a tab stays hidden until the document
// carries its key. A missing step on the path gives an empty map and has the same effect.
bool PersonelYetkiPageState::gorunur(const Kontrol &k) const
{
    if (!belge)
        return false;
    QVariantMap grup = *belge;
    for (const QString &parca : k.yol)
        grup = grup.value(parca).toMap();
    // the keys are internal and Turkish: a user searches for the words he sees
    if (!grup.contains(k.anahtar)
        || !(aramaTutar(k.anahtar, grup.value(k.anahtar), aranan) || etiketTutar(k.etiket, aranan)))
        return false;
    // The module list and the radius depend on KONUM_DISI_ISLEM and appear only while it is the
    // number 0. At 1, or with no number stored, they are hidden even if the search matches; their
    // values stay in the document.
    if (k.yol == yetkiYolu("CARI_YETKI")
        && (k.anahtar == L("KONUM_DISI_ISLEM_MODUL") || k.anahtar == L("KONUM_YARICAPI"))) {
        const QVariant konum = grup.value(L("KONUM_DISI_ISLEM"));
        return KavJson::sayiMi(konum) && konum.toDouble() == 0;
    }
    return true;
}

int PersonelYetkiPageState::screenResolutionCheck(double genislik)
{
    // The limit itself is still narrow: 800 gives 1 column and 801 gives 3. An infinite width,
    // which would pass the comparison, gives 1 as well.
    return std::isfinite(genislik) && genislik > 800 ? 3 : 1;
}

// Walks the path through copies, so the result cannot be used to change the document; yaz is for
// that. A missing step or key gives an invalid QVariant, not an error.
QVariant PersonelYetkiPageState::deger(const QStringList &yol, const QString &anahtar) const
{
    if (!belge)
        return {};
    QVariantMap grup = *belge;
    for (const QString &parca : yol)
        grup = grup.value(parca).toMap();
    return grup.value(anahtar);
}

// Writes one value into the nested document and creates groups missing on the way. It does not
// redraw: the choice handlers call ciz themselves, while typing a number or text leaves the
// controls undisturbed.
void PersonelYetkiPageState::yaz(const QStringList &yol, const QString &anahtar, const QVariant &deger)
{
    if (!belge)
        return;
    // A QVariant hands out its map by value, so a change to the inner map must be put back at each
    // level. For YETKI_ROOT, CARI_YETKI the calls go down with i = 0, 1, 2; at 2 the key is
    // inserted, and on the way back CARI_YETKI and then YETKI_ROOT are stored again. It is a
    // std::function so that it can call itself.
    std::function<void(QVariantMap &, int)> in = [&](QVariantMap &m, int i) {
        if (i == yol.size()) {
            m.insert(anahtar, deger);
            return;
        }
        QVariantMap alt = m.value(yol.at(i)).toMap();
        in(alt, i + 1);
        m.insert(yol.at(i), alt);
    };
    in(*belge, 0);
}

// Only the two numeric kinds are accepted, so a stray call cannot put a number where the document
// holds a text or a list.
void PersonelYetkiPageState::sayiDegisti(const Kontrol &k, double deger)
{
    if (k.tur == Tur::Limit || k.tur == Tur::Yaricap)
        yaz(k.yol, k.anahtar, deger);
}

void PersonelYetkiPageState::metinDegisti(const Kontrol &k, const QString &metin)
{
    switch (k.tur) {
    case Tur::Telefon: {
        // The field refuses other characters; a pasted text keeps its first ten digits only.
        QString rakamlar;
        // Compares with '0' to '9' directly, because QChar::isDigit would also let digits of other
        // scripts through. "12-34 ab 56" becomes "123456".
        for (const QChar c : metin)
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && rakamlar.size() < 10)
                rakamlar += c;
        yaz(k.yol, k.anahtar, rakamlar);
        break;
    }
    default:
        yaz(k.yol, k.anahtar, metin);
    }
}

// Stores the choice as a whole number. Anything that is not a number is dropped, and the redraw
// then shows the stored choice again.
void PersonelYetkiPageState::secimDegisti(const Kontrol &k, const QVariant &secim)
{
    if (KavJson::sayiMi(secim))
        yaz(k.yol, k.anahtar, secim.toLongLong());
    ciz();
}

// Brings a selection into the order of the options, so that the stored result does not depend on
// the order of clicking. With options 1, 2, 3 and a selection of 3, 1, 9 the result is 1, 3: the 9
// has no option and falls out.
QVariantList PersonelYetkiPageState::sirali(
    const QVariantList &secenekler, const QString &degerAnahtari, const QVariantList &secilen)
{
    QVariantList l;
    for (const QVariant &s : secenekler) {
        const QVariant d = s.toMap().value(degerAnahtari);
        for (const QVariant &c : secilen)
            if (ayniDeger(c, d)) {
                // Takes the option's value and not the selected one, which may be the same number
                // as text. The break keeps a value selected twice from being added twice.
                l << d;
                break;
            }
    }
    return l;
}

// Stores a multiple choice in the form its kind has in the document: warehouses as one JSON text
// such as [0,2], cash desks as a list of maps, the others as a plain list of values. secililer
// undoes this, so the two must change together. What is not among k.secenekler is lost here, so
// the control must carry its full option list.
void PersonelYetkiPageState::cokluDegisti(const Kontrol &k, const QVariantList &secilenler)
{
    const QVariantList degerler = sirali(k.secenekler, k.degerAnahtari, secilenler);
    if (k.tur == Tur::Depolar) {
        yaz(k.yol, k.anahtar, QString::fromUtf8(KavJson::yaz(degerler)));
    } else if (k.tur == Tur::Kasalar) {
        QVariantList secilen;
        // The options form the outer loop, which keeps their order, and each one is taken at most
        // once because of the break.
        for (const QVariant &s : k.secenekler)
            for (const QVariant &d : degerler)
                if (ayniDeger(s.toMap().value(k.degerAnahtari), d)) {
                    secilen << QVariantMap { { L("LOGICALREF"), s.toMap().value(L("LOGICALREF")) },
                        { L("NAME"), s.toMap().value(L("NAME")) } };
                    break;
                }
        yaz(k.yol, k.anahtar, secilen);
    } else {
        yaz(k.yol, k.anahtar, degerler);
    }
    ciz();
}

// Gives the stored choice as plain values, whatever form cokluDegisti gave it, so that it can be
// compared with the option values and passed back. A warehouse text that does not decode to a list
// counts as nothing chosen.
QVariantList PersonelYetkiPageState::secililer(const Kontrol &k) const
{
    const QVariant v = deger(k.yol, k.anahtar);
    if (k.tur == Tur::Depolar) {
        const QVariant cozulen = Ortak::kavJsonDecode(v);
        return cozulen.typeId() == QMetaType::QVariantList ? cozulen.toList() : QVariantList();
    }
    if (k.tur == Tur::Kasalar) {
        QVariantList l;
        for (const QVariant &kasa : v.toList())
            l << kasa.toMap().value(L("LOGICALREF"));
        return l;
    }
    return v.toList();
}

QString PersonelYetkiPageState::alanMetni(const Kontrol &k) const
{
    return metin(deger(k.yol, k.anahtar));
}

QVariantMap PersonelYetkiPageState::portalFirmasi(const QVariantMap &firma)
{
    // The firm's settings row holds the payment providers' secrets: only what names it
    // goes into a user's properties, which every workstation downloads.
    QVariantMap m { { L("AYAR_JSON"), QVariantMap() } }; // the document's shape, empty
    // A field the firm lacks is left out instead of being stored empty. Reducing a firm that is
    // already reduced gives the same map, so b2bSec and the save can both do it.
    for (const QString &k : { L("ID"), L("OZEL_ALAN1"), L("OZEL_ALAN2"), L("OZEL_ALAN3") })
        if (firma.contains(k))
            m.insert(k, firma.value(k));
    return m;
}

// Without a stored firm, or with ID 0, the first firm of the list is shown. This is display only:
// nothing is written to the document until b2bSec is called.
QString PersonelYetkiPageState::b2bGosterilen() const
{
    const QVariant id = deger({ kullaniciYolu }, L("B2B_YETKILI_FIRMA")).toMap().value(L("ID"));
    if (KavJson::sayiMi(id) && id.toLongLong() != 0)
        return QString::number(id.toLongLong());
    if (b2bFirmalar.isEmpty())
        return QString();
    return metin(b2bFirmalar.first().toMap().value(L("ID")));
}

// A text that is no number is ignored. A number that is not in the loaded list writes nothing
// either, and the redraw brings back the firm shown before.
void PersonelYetkiPageState::b2bSec(const QString &id)
{
    bool tamam = false;
    const qint64 n = id.toLongLong(&tamam);
    if (!tamam)
        return;
    for (const QVariant &f : b2bFirmalar)
        if (KavJson::sayiMi(f.toMap().value(L("ID"))) && f.toMap().value(L("ID")).toLongLong() == n) {
            yaz({ kullaniciYolu }, L("B2B_YETKILI_FIRMA"), portalFirmasi(f.toMap()));
            break;
        }
    ciz();
}

// Row and reference have to be set together: the caption reads onTanimliCari, but the save takes
// the reference from the document.
void PersonelYetkiPageState::onTanimliCariSecildi(const QVariantMap &cari)
{
    onTanimliCari = cari;
    yaz(yetkiYolu("CARI_YETKI"), L("ON_TANIMLI_CARI_ID"), cari.value(L("LOGICALREF")));
    ciz();
}

QString PersonelYetkiPageState::onTanimliCariMetni() const
{
    const QString ad = metin(onTanimliCari.value(L("DEFINITION_")));
    return ad.isEmpty() ? dil("Cari Seçmek İçin Tıklayınız.") : ad;
}

// Pairs of code and caption, kept in a list because a QMap would sort them by code and lose this
// order. The list is built once, at the first call.
const QList<QPair<QString, QString>> &PersonelYetkiPageState::sablonAdlari()
{
    static const QList<QPair<QString, QString>> l {
        { L("SAS"), L("Satınalma Siparişi") },
        { L("SAI"), L("Satınalma İrsaliyesi") },
        { L("SAII"), L("Satınalma İade İrsaliyesi") },
        { L("SAF"), L("Satınalma Faturası") },
        { L("SAIF"), L("Satınalma İade Faturası") },
        { L("SSS"), L("Satış Siparişi") },
        { L("PSII"), L("Parekende Satış İade İrsaliyesi") },
        { L("TSII"), L("Toptan Satış İade İrsaliyesi") },
        { L("PSI"), L("Perakende Satış İrsaliyesi") },
        { L("TSI"), L("Toptan Satış İrsaliyesi") },
        { L("PSIF"), L("Perakende Satış İade Faturası") },
        { L("TSIF"), L("Toptan Satış İade Faturası") },
        { L("PSF"), L("Perakende Satış Faturası") },
        { L("TSF"), L("Toptan Satış Faturası") },
        { L("EFAT"), L("E Fatura") },
        { L("EAF"), L("E Arşiv") },
        { L("IRS"), L("E İrsaliye") },
        { L("NT"), L("Nakit Tahsilat") },
        { L("NO"), L("Nakit Ödeme") },
        { L("KKF"), L("Kredi Kartı Fişi") },
        { L("FKKF"), L("Firma Kredi Kartı Fişi") },
        { L("CT"), L("Çek Girişi") },
        { L("ST"), L("Senet Girişi") },
        { L("FF"), L("Fire Fişi") },
        { L("SF"), L("Sarf Fişi") },
        { L("UGF"), L("Üretimden Giriş Fişi") },
        { L("SFF"), L("Sayım Fazlası Fişi") },
        { L("SEF"), L("Sayım Eksiği Fişi") },
    };
    return l;
}

// Every code but CT and ST gets 10, an unknown one included.
int PersonelYetkiPageState::sablonUzunlugu(const QString &kod)
{
    return kod == L("CT") || kod == L("ST") ? 5 : 10;
}

// Builds the controls anew from the lists as they are at the time of the call. A control made
// before init has loaded the plans or bank accounts therefore has no such options, and callers
// should fetch it again after a redraw.
QList<PersonelYetkiPageState::Kontrol> PersonelYetkiPageState::belgeKontrolleri() const
{
    const QStringList b = yetkiYolu("BELGE_YETKI");
    // The two order status choices below are stored with the user's own properties, not in
    // BELGE_YETKI, although they are shown among the document rights.
    const QStringList ko { kullaniciYolu };
    const QString bir = L(" 1"), iki = L(" 2"), uc = L(" 3");
    const QString satir = L(" (") + dil("satir") + L(")");
    const QVariantList asim = liste("ISKONTO_ASIM_TURLERI");
    const QVariantList odemePlani = odemePlanlari;
    return {
        kontrol(b, "SIPARIS_INDIRIM1", dil("siparis_isk") + bir),
        kontrol(b, "SIPARIS_INDIRIM2", dil("siparis_isk") + iki),
        kontrol(b, "SIPARIS_INDIRIM3", dil("siparis_isk") + uc),
        kontrol(b, "IRSALIYE_INDIRIM1", dil("irsaliye_isk") + bir),
        kontrol(b, "IRSALIYE_INDIRIM2", dil("irsaliye_isk") + iki),
        kontrol(b, "IRSALIYE_INDIRIM3", dil("irsaliye_isk") + uc),
        kontrol(b, "FATURA_INDIRIM1", dil("fatura_isk") + bir),
        kontrol(b, "FATURA_INDIRIM2", dil("fatura_isk") + iki),
        kontrol(b, "FATURA_INDIRIM3", dil("fatura_isk") + uc),
        kontrol(b, "SIPARIS_MAX_ISKONTO_ORAN", dil("siparis_max_iskonto_oran"), Tur::Limit),
        kontrol(b, "IRSALIYE_MAX_ISKONTO_ORAN", dil("irsaliye_max_iskonto_oran"), Tur::Limit),
        kontrol(b, "FATURA_MAX_ISKONTO_ORAN", dil("fatura_max_iskonto_oran"), Tur::Limit),
        kontrol(b, "SIPARIS_MAX_ISKONTO_ORAN_SATIR", dil("siparis_max_iskonto_oran") + satir, Tur::Limit),
        kontrol(b, "IRSALIYE_MAX_ISKONTO_ORAN_SATIR", dil("irsaliye_max_iskonto_oran") + satir, Tur::Limit),
        kontrol(b, "FATURA_MAX_ISKONTO_ORAN_SATIR", dil("fatura_max_iskonto_oran") + satir, Tur::Limit),
        kontrol(b, "SIPARIS_MAX_ISKONTO_ORAN_ASILDIGI_ZAMAN", dil("sip_isk_asilinca"), Tur::Secim, asim),
        // Dispatch notes and invoices cannot be sent for approval.
        kontrol(b, "IRSALIYE_MAX_ISKONTO_ORAN_ASILDIGI_ZAMAN", dil("irs_isk_asilinca"), Tur::Secim, disinda(asim, 2)),
        kontrol(b, "FATURA_MAX_ISKONTO_ORAN_ASILDIGI_ZAMAN", dil("fat_isk_asilinca"), Tur::Secim, disinda(asim, 2)),
        kontrol(b, "SIPARIS_FIYAT_DEGISTIR", dil("sip_birim_fiyat_yetki")),
        kontrol(b, "IRSALIYE_FIYAT_DEGISTIR", dil("irs_birim_fiyat_yetki")),
        kontrol(b, "FATURA_FIYAT_DEGISTIR", dil("fat_birim_fiyat_yetki")),
        kontrol(b, "GENISLETILMIS_ISKONTO", dil("gensiletilmis_isk")),
        kontrol(b, "SIPARIS_ONAYLAMA", dil("sip_onaylama_yetki")),
        kontrol(b, "IRSALIYE_ONAYLAMA", dil("irs_onaylama_yetki")),
        kontrol(b, "FATURA_ONAYLAMA", dil("fat_onaylama_yetki")),
        kontrol(b, "TRANSFER_ONAYLAMA", dil("transfer_onaylama_yetki")),
        kontrol(b, "TAHSILAT_ONAYLAMA", dil("tahsilat_onaylama_yetki")),
        kontrol(b, "SATIS_IADE", dil("satis_iade_yetki")),
        kontrol(b, "SATIN_ALMA_IADE", dil("satinalma_iade_yetki")),
        kontrol(b, "ODEME", dil("odeme_yetki")),
        kontrol(b, "KDV_ORANI_DEGISTIRME", dil("kdv_orani_yetki")),
        kontrol(b, "FIYATI_OLMAYAN_URUNLERI_LISTEYE_EKLEYEBILSIN", dil("bedelsiz_satis_yetki")),
        kontrol(b, "SIPARISTE_KISMI_SEVKIYAT", dil("sipariste_kısmi_sevkiyat")),
        kontrol(ko, "SIPARIS_ONAY_DURUMU", dil("siparis_durumu"), Tur::Secim, disinda(liste("SIPARIS_TURLERI"), -1)),
        kontrol(ko, "SIPARIS_REZERVE_DURUMU", dil("siparis_rezerve_durumu"), Tur::Secim,
            liste("SIPARIS_REZERVE_TURLERI")),
        kontrol(b, "BELGE_FIYAT_GOR", dil("Satış eylemlerinde birim fiyat ve toplam alanları gösterilsin")),
        kontrol(b, "BELGE_ACIKLAMA_ZORUNLU", dil("zorunlu_belge_aciklama")),
        kontrol(b, "PROMOSYON_VEREBILSIN", dil("promosyon_verebilsin")),
        kontrol(b, "KAMPANYA_UYGULAYABILSIN", dil("kampanya_uygulayabilsin")),
        kontrol(b, "TOPLU_FIYAT_GUNCELLEYEBILSIN", dil("toplu_fiyat_guncelleyebilsin")),
        kontrol(b, "TOPLU_KDV_GUNCELLEYEBILSIN", dil("toplu_kdv_guncelleyebilsin")),
        kontrol(b, "OP_TYPE", dil("belge_turu"), Tur::Secim, liste("BELGE_TURLERI")),
        kontrol(b, "TUM_SIPARISLERI_GOREBILSIN", dil("Tüm Siparişleri Görebilsin")),
        kontrol(b, "TUM_IRSALIYELERI_GOREBILSIN", dil("Tüm İrsaliyeleri Görebilsin")),
        kontrol(b, "TUM_FATURALARI_GOREBILSIN", dil("Tüm Faturaları Görebilsin")),
        kontrol(b, "BELGE_KURU_GUNCELLEYEBILSIN", dil("Belge Döviz Kurunu Güncelleyebilsin")),
        kontrol(b, "LOCALDEKI_BELGEYI_DUZELTEBILSIN", dil("Localdeki belgeleri düzenleyebilsin")),
        kontrol(b, "PERAKENDE_GUNSONU_GOREBILSIN", dil("Perakende Ekranında Günsonunu Görebilsin")),
        kontrol(b, "CARI_KONUM_KAYIT", dil("Cari Kounumu Kayıt Edebilsin")),
        kontrol(b, "MUSTERI360_KAPANMAYAN_FATURA_GOREBILSIN", dil("Müşteri Raporlarında Kapanmayan Faturaları Görebilsin")),
        kontrol(b, "MUSTERI360_CEK_SENET_GOREBILSIN", dil("Müşteri Raporlarında Çekler & Senetler Görebilsin")),
        kontrol(b, "MUSTERI360_CEK_SENET_PARCALI_GOREBILSIN",
            dil("Müşteri Raporlarında Çekler & Senetler (Parçalı) Görebilsin")),
        kontrol(b, "MUSTERI360_BEKLEYEN_SIPARIS_GOREBILSIN", dil("Müşteri Raporlarında Bekleyen Siparişler Görebilsin")),
        kontrol(b, "MUSTERI360_FATURALANMAMIS_IRSALIYE_GOREBILSIN",
            dil("Müşteri Raporlarında Faturalanmamış İrsaliye Görebilsin")),
        kontrol(b, "PLASIYER_ZAMAN_RAPORU_GOREBILSIN", dil("Plasiyer Zaman Raprounu Görebilsin")),
        kontrol(b, "PLASIYER_KONUM_RAPORU_GOREBILSIN", dil("Plasiyer Konum Raprounu Görebilsin")),
        kontrol(b, "SEVKIYAT_BELGE_SIRALAMA", dil("Sevkiyat Belgelerini Sıralayabilsin")),
        kontrol(b, "YETKILI_ODEME_PLANLARI", dil("Yetkili Ödeme Planları"), Tur::Coklu, odemePlani, L("LOGICALREF"),
            L("DEFINITION_")),
        kontrol(b, "YETKILI_ODEME_PLANLARI_TAHSILAT_ODEME", dil("Yetkili Ödeme Planları (Tahsilat & Ödeme)"),
            Tur::Coklu, odemePlani, L("LOGICALREF"), L("DEFINITION_")),
        kontrol(b, "TAHSILAT_ODEME_YETKILERI", dil("Tahsilat - ödeme yetkileri"), Tur::Coklu,
            Static::tahsilatOdemeListesi(), L("ID"), L("ADI")),
        kontrol(b, "YETKILI_KASA_LISTESI", dil("Yetkili Kasalar"), Tur::Kasalar, haritaListesi(kasalar), L("LOGICALREF"),
            L("NAME")),
        kontrol(b, "YETKILI_BANKA_HESAPLARI", dil("Yetkili Banka Hesapları"), Tur::Coklu, haritaListesi(bankaHesaplari),
            L("LOGICALREF"), L("DEFINITION_")),
    };
}

// Joins the user's own fields with the document rights. The firm options are empty until the last
// two steps of init have filled them.
QList<PersonelYetkiPageState::Grup> PersonelYetkiPageState::belgeSekmesi() const
{
    const QStringList ko { kullaniciYolu };
    Grup kullanici { dil("Kullanıcı Özellik"), L("person"), {} };
    kullanici.kontroller = {
        kontrol(ko, "MAIL", dil("Kullanıcı Mail"), Tur::Metin),
        kontrol(ko, "TELEFON", dil("Kullanıcı Telefon"), Tur::Telefon),
        kontrol(ko, "YETKILI_FIRMALAR", dil("Yetkili Firmalar"), Tur::Firmalar, haritaListesi(firmalar), L("LOGICALREF"),
            L("BASLIK")),
        kontrol(ko, "B2B_YETKILI_FIRMA", dil("B2B Yetkili Firma"), Tur::B2BFirma, b2bFirmalar, L("ID"), L("OZEL_ALAN1")),
    };
    return { kullanici, Grup { dil("belge_yetki"), L("document_scanner"), belgeKontrolleri() } };
}

QList<PersonelYetkiPageState::Grup> PersonelYetkiPageState::malzemeSekmesi() const
{
    const QStringList m = yetkiYolu("MALZEME_YETKI"), u = yetkiYolu("URETIM_YETKI"), a = yetkiYolu("AMBAR_YETKI");
    // These rows carry their text in ADI, not NAME, so the controls using them are of type Secim
    // and name both keys. As EvetHayir they would get the general list instead.
    const QVariantList evetHayir = liste("EVET_HAYIR_LISTE");
    Grup malzeme { dil("malzeme_yetki"), L("production_quantity_limits"), {} };
    malzeme.kontroller = {
        kontrol(m, "SADECE_KENDI_STOKLARINI_GOREBILSIN", dil("negatif_malzeme_satisi_engellensin"), Tur::Secim,
            liste("AKTIFLIK_TURLERI_UYARI")),
        kontrol(m, "SIPARISTE_NEGATIF_SEVIYE_KONTROLU", dil("sipariste_negatif_seviye_kontrolu"), Tur::Secim, evetHayir,
            L("ID"), L("ADI")),
        kontrol(m, "SIPARISTE_NEGATIF_SEVIYE_KONTROLU_KENDI_AMBARI",
            dil("sipariste_negatif_seviye_kontrolu_kendi_ambarindan_yapilacak"), Tur::Secim, evetHayir, L("ID"), L("ADI")),
        kontrol(m, "SATIS_FIYATLARI", dil("tanimli_satis_fiyatlarini_gorsun")),
        kontrol(m, "SATIN_ALMA_FIYATLARI", dil("tanimli_satinalma_fiyatlarini_gorsun")),
        kontrol(m, "SON_SATIS_FIYATLARI", dil("son_satis_fiyatlarini_gorsun")),
        kontrol(m, "SON_SATIN_ALMA_FIYATLARI", dil("son_satinalma_fiyatlarini_gorsun")),
        kontrol(m, "MALIYET_ALTINDA_SATAMASIN", dil("Maliyet Fiyatı Altında Satış Yapamasın")),
        kontrol(m, "KENDI_FIYATLARINI_GORSUN", dil("Sadece Kendi Son Satış-Satınalma Fiyatlarını Görsün")),
    };
    Grup uretim { dil("uretim_yetki"), L("playlist_add"), {} };
    uretim.kontroller = {
        kontrol(u, "RECETE_OLUSTURABILSIN", dil("recete_olusturabilsin")),
        kontrol(u, "MALZEME_FISI_OLUSTURABILSIN", dil("malzeme_fisi_olusturabilsin")),
        kontrol(u, "MALIYET_GOREBILSIN", dil("maliyet_gorebilsin")),
        kontrol(u, "RECETE_GOREBILSIN", dil("receteyi_gorebilsin")),
        kontrol(u, "RECETE_YETKI_KODU", dil("Recete Yetki Kodu"), Tur::Metin),
    };
    // Warehouses are identified by NR, unlike the other option lists here, and that number is what
    // ends up in the stored JSON text.
    Grup ambar { dil("ambar_yetki"), L("construction"), {} };
    ambar.kontroller = {
        kontrol(a, "DEPO_TRANSFERI", dil("depo_transferi")),
        kontrol(a, "YETKILI_DEPOLAR", dil("yetkili_depolar"), Tur::Depolar, haritaListesi(depolar), L("NR"), L("NAME")),
        kontrol(a, "YETKILI_DEPO_STOKLARINI_GOREBILSIN", dil("depo_stoklarini_gorebilsin")),
        kontrol(a, "SAYIM", dil("sayim")),
        kontrol(a, "DEPO_TRANSFER_GIRIS_AMBAR_DURUMU", dil("Giriş ambar durumu"), Tur::Secim,
            disinda(liste("DEPO_TRANSFER_AMBAR_DURUM"), -1), L("ID"), L("ADI")),
        kontrol(a, "SERI_LOT_ISLEMLERINDE_ON_TANIMLI_DEPO_KULLNILSIN",
            dil("seri_lot_islemlerinde_on_tanimli_depo_kullnilsin")),
        kontrol(a, "STOKLARI_SIFIRLAYABILSIN", dil("stoklari_sifirlayabilsin")),
    };
    return { malzeme, uretim, ambar };
}

// KONUM_DISI_ISLEM steers the two location controls after it through gorunur. The default account
// has a kind of its own, because its value is set by onTanimliCariSecildi from a picked row and
// not from an option list.
QList<PersonelYetkiPageState::Grup> PersonelYetkiPageState::cariSekmesi() const
{
    const QStringList c = yetkiYolu("CARI_YETKI");
    Grup cari { dil("cari_yetki"), L("group"), {} };
    cari.kontroller = {
        kontrol(c, "CARI_BAKIYELERINI_GOREBILSIN", dil("cari_bakiyelerini_gorebilsin")),
        kontrol(c, "CARI_RISK_VADE_TUTARINI_GOREBILSIN", dil("cari_risk_vade_tutarlarini_gorebilsin")),
        kontrol(c, "NAKIT_TAHSILAT_TARIH_SECEBILSIN", dil("Nakit Tah. Tarih Seçimi")),
        kontrol(c, "KREDI_TAHSILAT_TARIH_SECEBILSIN", dil("Kredi Tah. Tarih Seçimi")),
        kontrol(c, "KONUM_DISI_ISLEM", dil("Konum dışı işlem yapabilsin mi?")),
        kontrol(c, "KONUM_DISI_ISLEM_MODUL", dil("Konum Dışı İşlem Kontrolü Yapılacak Modüller"), Tur::Coklu,
            Static::konumModulListesi(), L("ID"), L("NAME")),
        kontrol(c, "KONUM_YARICAPI", dil("konum_yaricapi"), Tur::Yaricap),
        kontrol(c, "CARI_KAYIT_SECENEGI", dil("Cari Kayıt Seçeneği"), Tur::Secim, liste("CARI_KAYIT_TURLERI")),
        kontrol(c, "BARKOD", dil("cari_barkod"), Tur::Metin),
        kontrol(c, "ON_TANIMLI_CARI_ID", dil("on_tanimli_cari"), Tur::OnTanimliCari),
        kontrol(c, "BILGILENDIRME_SMS_GONDEREBILSIN", dil("Müşteri Bilgilendirme Sms'i gönderebilsin")),
    };
    return { cari };
}
