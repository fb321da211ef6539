/*
 * Two pages share this code: a searchable table of matching records, and an editor for one of
 * them. Each page owns a state object that does the service calls as coroutines and emits degisti,
 * on which the page redraws from the state's fields. A click on a row opens the editor as a modal
 * with that row, and the list is loaded again once the modal ends. The editor asks for the stored
 * record by its ID, lets the code and the item be changed, posts the record as JSON and closes
 * through kapat when the service accepts it. Coroutines here hold a QPointer to their object and
 * test it after an await, since the page may be gone by then.
 */
#include "VemuEslestirmePage.h"

#include "BllStokKarti.h"
#include "KavDeger.h"
#include "KavDil.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "KwSearchBar.h"
#include "KwTiklanabilir.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using KavDeger::tamsayi;

namespace {

constexpr char16_t senkronIkonu = 0xe627; // sync

} // namespace

// Posts the current search text and replaces satirlar with the answer. The page calls it on
// opening, on a submitted search, on a retry and after the editor closes.
QCoro::Task<void> VemuEslestirilenKayitlarPageState::eslestirilenKayitlarMetod()
{
    QPointer<VemuEslestirilenKayitlarPageState> ben(this);
    HttpPostSecenekleri s;
    s.showLoading = true;
    const KavHttp::Form form { { L("aranan"), aramaMetni } };
    const IslemSonucu c = co_await m_http.httpPost(L("/OrviaFirmaEntegrasyon/EslestirilenKayitlar"), form, s);
    if (!ben)
        co_return;
    // Code 99 or an answer that is not a list counts as a failure and leaves satirlar alone. An
    // empty list is a success and does empty the table.
    yuklemeHatasi = c.kod() == 99 || c.SonucJSON.typeId() != QMetaType::QVariantList;
    if (!yuklemeHatasi) {
        satirlar.clear();
        for (const QVariant &v : c.SonucJSON.toList())
            satirlar << v.toMap();
    }
    // Emitted after a failure as well, because the page both shows and withdraws its error notice
    // in the redraw.
    Q_EMIT degisti();
}

// The row is taken by value, so a reload that replaces satirlar does not touch the one handed to
// the editor.
QCoro::Task<void> VemuEslestirilenKayitlarPageState::ekleGuncelleSayfasi(QVariantMap satir)
{
    QPointer<VemuEslestirilenKayitlarPageState> ben(this);
    const QVariantMap a { { L("kayit"), satir } };
    co_await SayfaKayitlari::modalAc(baglam, L("VemuYonetimPage"), a);
    if (!ben)
        co_return;
    co_await eslestirilenKayitlarMetod();
}

VemuEslestirilenKayitlarPage::VemuEslestirilenKayitlarPage(QWidget *parent)
    : QWidget(parent)
    , m_state(new VemuEslestirilenKayitlarPageState(this))
{
    setObjectName(L("vemuEslestirilenKayitlarPage"));
    m_state->baglam = this;
    auto *cerceve = new KwListeCercevesi(this, dil("Eşleştirilen kayıtlar"));
    QPointer<VemuEslestirilenKayitlarPage> ben(this);
    KwSearchBar::Ayarlar a;
    // Typing only stores the text; the load waits for onSubmit. A retry or the reload after the
    // editor therefore searches for whatever stands in the field by then, submitted or not.
    a.onChanged = [ben](QString t) {
        if (ben)
            ben->m_state->aramaMetni = t;
    };
    a.onSubmit = [ben](QString t) {
        if (!ben)
            return;
        ben->m_state->aramaMetni = t;
        ben->m_state->eslestirilenKayitlarMetod();
    };
    cerceve->aramaEkle(a, L("aramaAlani"));
    m_tablo = new QTableWidget(0, 4);
    m_tablo->setObjectName(L("kayitTablosu"));
    m_tablo->setHorizontalHeaderLabels({ dil("Ent. Kodu"), dil("Ent. Firma"), dil("Ürün Adı"), dil("Ürün Kodu") });
    m_tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tablo->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_tablo->verticalHeader()->hide();
    // The clicked table row is used directly as the index into satirlar, so the table must keep
    // the order of that list; sorting it in the view would open the wrong record.
    connect(m_tablo, &QTableWidget::cellClicked, this, [ben](int satir, int) {
        if (ben && satir >= 0 && satir < ben->m_state->satirlar.size())
            ben->m_state->ekleGuncelleSayfasi(ben->m_state->satirlar.at(satir));
    });
    m_hataYeri = KwListeParcalari::hataYeriEkle(cerceve);
    cerceve->govdeEkle(m_tablo);
    // Connected before the first load, so that its answer finds a listener.
    connect(m_state, &VemuEslestirilenKayitlarPageState::degisti, this, [this] { yenile(); });
    m_state->eslestirilenKayitlarMetod();
}

// Rewrites the table from satirlar. setItem hands the new item to the table, which deletes the one
// it replaces, and a smaller row count drops the surplus rows.
void VemuEslestirilenKayitlarPage::yenile()
{
    const QList<QVariantMap> &l = m_state->satirlar;
    m_tablo->setRowCount(int(l.size()));
    for (int i = 0; i < l.size(); ++i) {
        int j = 0;
        // The keys stand in the order of the header labels set in the constructor: ENTEGRASYON_KOD
        // fills column 0 and URUN_KODU column 3.
        for (const char *k : { "ENTEGRASYON_KOD", "ENT_FIRMA_UNVANI", "URUN_ADI", "URUN_KODU" })
            m_tablo->setItem(i, j++, new QTableWidgetItem(l.at(i).value(L(k)).toString()));
    }
    QPointer<VemuEslestirilenKayitlarPage> ben(this);
    KwListeParcalari::yuklemeHatasiGoster(m_hataYeri, m_state->yuklemeHatasi, [ben] {
        if (ben)
            ben->m_state->eslestirilenKayitlarMetod();
    });
}

// satir keeps the list row as it came, while kayit is the record that gets edited and posted.
// kayit starts with -1 references and an empty code until bilgileriDoldur fills it.
VemuYonetimPageState::VemuYonetimPageState(QVariantMap k, QObject *parent)
    : QObject(parent)
    , satir(std::move(k))
    , kayit { { L("ID"), qint64(-1) }, { L("ENTEGRASYON_KOD"), QString() }, { L("KAYNAK_REF"), qint64(-1) },
        { L("ENTEGRASYON_TUR"), qint64(1) }, { L("ENTEGRASYON_FIRMA_ID"), qint64(-1) } }
{
}

// Loads the stored record, then the item it points to. If that fails, the ID and code of the list
// row are put into the record and the user is told.
QCoro::Task<void> VemuYonetimPageState::bilgileriDoldur()
{
    QPointer<VemuYonetimPageState> ben(this);
    const QString id = QString::number(tamsayi(satir.value(L("ID")), -1));
    const KavHttp::Form form { { L("id"), id } };
    const IslemSonucu c = co_await m_http.httpPost(L("/OrviaFirmaEntegrasyon/FirmaEslestirmeGetirID"), form);
    if (!ben)
        co_return;
    if (c.kod() == 1 && c.SonucJSON.typeId() == QMetaType::QVariantMap) {
        kayit = c.SonucJSON.toMap();
        // The item is looked up by the record's KAYNAK_REF: a value of 57 asks for the item whose
        // LOGICALREF is 57. With no match the map is empty and secilenUrun stays as it was.
        const QVariantMap u
            = BllStokKarti().getAll({ { L("LOGICALREF"), kayit.value(L("KAYNAK_REF")) } }, 1).value(0);
        if (!u.isEmpty())
            secilenUrun = u;
        Q_EMIT degisti();
        co_return;
    }
    // Without the stored record a save would add a second one for the code: the row's own
    // record is the one saved.
    kayit.insert(L("ID"), tamsayi(satir.value(L("ID")), -1));
    kayit.insert(L("ENTEGRASYON_KOD"), satir.value(L("ENTEGRASYON_KOD")).toString());
    // Emitted before the alert is awaited, so the code field is already filled while the message
    // is open.
    Q_EMIT degisti();
    co_await m_dialogs.showAlert(baglam, dil("Uyarı"), dil("İşlem sırasında hata oluştu."), false);
}

// Opens the item list for a single choice and keeps the result in secilenUrun; kayit gets the
// reference only when it is saved.
QCoro::Task<void> VemuYonetimPageState::urunSecmeSayfasi()
{
    QPointer<VemuYonetimPageState> ben(this);
    const QVariantMap a { { L("cokluUrunSecimi"), false }, { L("sayfaModu"), 1 }, { L("belgeTipi"), 1 },
        { L("bulunanUrunler"), QVariantList() }, { L("haricUrunRefleri"), QVariantList() } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("StokListePage"), a);
    if (!ben)
        co_return;
    // The result may be one map or a list of maps, of which the first is used. If neither yields
    // an item, the earlier choice stands.
    QVariantMap u = sonuc.toMap();
    if (u.isEmpty())
        u = sonuc.toList().value(0).toMap();
    if (!u.isEmpty()) {
        secilenUrun = u;
        Q_EMIT degisti();
    }
}

// Posts the record and closes the page on code 1. After another code the page stays open with its
// edits, so saving can be tried again. The result is also false when this object is gone before
// the answer, whatever the service stored.
QCoro::Task<bool> VemuYonetimPageState::vemuYonetimMetod()
{
    QPointer<VemuYonetimPageState> ben(this);
    // Without a chosen item the record keeps the KAYNAK_REF it was loaded with, or the initial -1.
    if (secilenUrun)
        kayit.insert(L("KAYNAK_REF"), secilenUrun->value(L("LOGICALREF")));
    const KavHttp::Form form { { L("firmaEslestirmeJson"), QString::fromUtf8(KavJson::yaz(kayit)) } };
    const IslemSonucu c = co_await m_http.httpPost(L("/OrviaFirmaEntegrasyon/EslestirmeEkle"), form);
    if (!ben)
        co_return false;
    if (c.kod() == 1) {
        Q_EMIT kapat();
        co_return true;
    }
    co_await m_dialogs.showAlert(baglam, dil("Uyarı"), dil("İşlem sırasında hata oluştu."), false);
    co_return false;
}

VemuYonetimPage::VemuYonetimPage(QVariantMap k, QWidget *parent)
    : QWidget(parent)
    , m_state(new VemuYonetimPageState(std::move(k), this))
{
    setObjectName(L("vemuYonetimPage"));
    m_state->baglam = this;
    auto *cerceve = new KwListeCercevesi(this, m_state->satir.value(L("URUN_ADI")).toString());
    QPointer<VemuYonetimPage> ben(this);
    QVBoxLayout *l = cerceve->listeEkle();
    auto *kodSatiri = new QHBoxLayout;
    auto *ikon = new QLabel;
    ikon->setPixmap(KwIkon::pixmap(senkronIkonu, Static::renkGetir(), 20));
    kodSatiri->addWidget(ikon);
    m_kod = new QLineEdit;
    m_kod->setObjectName(L("entegrasyonKodu"));
    m_kod->setPlaceholderText(dil("Entegrasyon kodu"));
    // textEdited fires for the user's typing only, so the setText in yenile does not write back
    // into the record.
    connect(m_kod, &QLineEdit::textEdited, this,
        [ben](const QString &t) {
            if (ben)
                ben->m_state->kayit.insert(L("ENTEGRASYON_KOD"), t);
        });
    kodSatiri->addWidget(m_kod, 1);
    l->addLayout(kodSatiri);
    auto *urun = new KwTiklanabilir;
    urun->setObjectName(L("urunKutusu"));
    auto *ul = new QVBoxLayout(urun);
    m_urun = new QLabel;
    // Plain text keeps an item name that contains markup characters from being rendered as rich
    // text.
    m_urun->setTextFormat(Qt::PlainText);
    ul->addWidget(m_urun);
    connect(urun, &KwTiklanabilir::tiklandi, this, [ben] {
        if (ben)
            ben->m_state->urunSecmeSayfasi();
    });
    l->addWidget(urun);
    l->addStretch(1);
    auto *kaydet = new QPushButton(KwIkon::ikon(KwIkon::onay, Qt::white), QString());
    kaydet->setObjectName(L("kaydetButonu"));
    kaydet->setStyleSheet(L("QPushButton{background:#2196F3;border-radius:24px;padding:12px;}"));
    connect(kaydet, &QPushButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->vemuYonetimMetod();
    });
    l->addWidget(kaydet, 0, Qt::AlignRight);
    connect(m_state, &VemuYonetimPageState::degisti, this, [this] { yenile(); });
    connect(m_state, &VemuYonetimPageState::kapat, this, [ben] {
        if (ben)
            kwSayfaKapat(ben, true);
    });
    // Draws the initial record first, so the item box shows its prompt while the stored record is
    // being fetched.
    yenile();
    m_state->bilgileriDoldur();
}

void VemuYonetimPage::yenile()
{
    const QString kod = m_state->kayit.value(L("ENTEGRASYON_KOD")).toString();
    // setText moves the cursor to the end, so it is skipped when the field already shows the code,
    // as after choosing an item.
    if (m_kod->text() != kod)
        m_kod->setText(kod);
    // The item's name stands on the first line and its code on the second; the prompt takes their
    // place until an item is known.
    m_urun->setText(m_state->secilenUrun ? m_state->secilenUrun->value(L("NAME")).toString() + L("\n")
                                               + m_state->secilenUrun->value(L("CODE")).toString()
                                         : dil("Ürün seçmek için dokunun"));
}
