/*
 * Builds the due-date report page from a report frame, its table and a state object that talks to
 * the service. The constructor sets up columns, search, row style, footer count and row taps, then
 * starts the first load; a search stores its text and runs the same load again. A load gets rows
 * ending in a totals row from the state, adds the day count here and passes the copy to the table.
 * In SMS mode a tapped customer row goes on to the notice sender. Loads outlive the call that
 * starts them, so the page is held weakly across waits.
 */
#include "VadeRaporlariPage.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "KwAdvancedTable.h"
#include "KwAdvancedTableModel.h"
#include "KwIkon.h"
#include "RaporCercevesi.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

namespace {

QString D(const char *s)
{
    return Static::getLangData(QString::fromUtf8(s));
}

KwCells sutunlar()
{
    const auto s = [](const char *baslik, const char *alan, EnmCellType tur = EnmCellType::string) {
        return std::make_shared<KwCell>(L(baslik), L(alan), tur);
    };
    // The money fields must match VadeRaporlariPageState::tutarAnahtarlari letter for letter, the
    // small g in Alacak_Gunu_gelmeyen included, as map keys are case-sensitive. GECEN_GUN is
    // filled in by vadeRaporuGetir below.
    KwCells c { s("cari", "NAME"), s("yetki_kodu", "CYPHCODE"), s("ozel_kod", "SPECODE"),
        s("toplam_borc", "Borc_Bakiyesi", EnmCellType::money),
        s("gunu_gecen_borc", "Borc_Gunu_Gecen", EnmCellType::money),
        s("gunu_gelmeyen_borc_toplam", "Borc_Gunu_Gelmeyen", EnmCellType::money),
        s("toplam_alacak", "Alacak_Bakiyesi", EnmCellType::money),
        s("gunu_gecen_alacak", "Alacak_Gunu_Gecen", EnmCellType::money),
        s("gunu_gelmeyen_alacak_toplam", "Alacak_Gunu_gelmeyen", EnmCellType::money),
        s("En Eski Borç", "ENESKIBORC"), s("Ortalama Vade", "ORTALAMA_VADETARIHI"), s("Geçen Gün", "GECEN_GUN") };
    // Widths go by position: 1 and 2 are CYPHCODE and SPECODE, so a column put in before them
    // shifts these indexes.
    c[1]->width = 120;
    c[2]->width = 120;
    return c;
}

} // namespace

VadeRaporlariPage::VadeRaporlariPage(bool smsModu, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<VadeRaporlariPageState>(smsModu))
{
    setObjectName(L("vadeRaporlariPage"));
    m_cerceve = std::make_unique<RaporCercevesi>(this, D("vade"), sutunlar());
    m_cerceve->aramaEkle([this](const QString &t) {
        m_aranan = t;
        vadeRaporuGetir();
    });
    auto *baslik = new QWidget;
    auto *b = new QHBoxLayout(baslik);
    auto *ikon = new QLabel;
    ikon->setPixmap(KwIkon::pixmap(KwIkon::filtre, QColor(0xe6, 0x4a, 0x19), 20));
    b->addWidget(ikon);
    auto *metin = new QLabel(D("vade_raporlari"));
    metin->setStyleSheet(L("color: #e64a19; font-weight: bold;"));
    b->addWidget(metin, 1);
    m_cerceve->ustEkle(baslik);

    KwAdvancedTable *t = m_cerceve->tablo();
    // Bold at the grid's own size: a larger face no longer fits the cells and is elided.
    t->rowTextStyle = [t = QPointer<KwAdvancedTable>(t)](const QVariantMap &s) -> std::optional<QFont> {
        if (!VadeRaporlariPageState::toplamSatiri(s))
            return std::nullopt;
        QFont f = t ? t->font() : QFont();
        f.setBold(true);
        return f;
    };
    // The totals row is no record: the footer counts customers. The grid writes its count
    // after every refill, search or sort, so this runs queued, once that count is written.
    if (auto *sayac = t->findChild<QLabel *>(L("toplamKayit"))) {
        // The label can be captured as a plain pointer because it is also the context object: once
        // it is deleted, Qt drops the connection and its pending calls.
        connect(t->model(), &QAbstractItemModel::modelReset, sayac, [t = QPointer<KwAdvancedTable>(t), sayac] {
            if (!t)
                return;
            qsizetype n = 0;
            const QList<QVariantMap> &satirlar = t->dataSource();
            // The shown indexes point into dataSource. They are range-checked because this runs
            // later, when the rows may have changed. Eleven customers plus the totals row give 11.
            for (const int i : t->state().gosterilenler())
                if (i >= 0 && i < satirlar.size() && !VadeRaporlariPageState::toplamSatiri(satirlar.at(i)))
                    ++n;
            sayac->setText(Static::getLangData(L("Toplam Kayıt : ")) + QString::number(n));
        }, Qt::QueuedConnection);
    }
    // Every tap goes to the row: a cell never turns into a search word here.
    QPointer<VadeRaporlariPage> ben(this);
    t->onRowTap = [ben](const QVariantMap &s) {
        if (ben)
            ben->bildirimGonder(s);
    };
    vadeRaporuGetir();
}

// Defined here, where RaporCercevesi is a complete type; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
VadeRaporlariPage::~VadeRaporlariPage() = default;

KwAdvancedTable *VadeRaporlariPage::tablo() const
{
    return m_cerceve->tablo();
}

QCoro::Task<void> VadeRaporlariPage::vadeRaporuGetir()
{
    QPointer<VadeRaporlariPage> ben(this);
    // This copy of the shared pointer keeps the state alive until the request ends, even if the
    // page is deleted meanwhile.
    const auto durum = m_state;
    const bool oldu = co_await durum->vadeRaporuGetir(m_aranan);
    if (!ben)
        co_return;
    m_cerceve->yuklemeSonucu(
        oldu,
        [ben] {
            if (ben)
                ben->vadeRaporuGetir();
        },
        durum->hataNedeni);
    if (!oldu)
        co_return;
    // Works on a copy, so the state's own rows stay as toplamlarla built them.
    QList<QVariantMap> satirlar = durum->satirlar;
    const QDateTime simdi = QDateTime::currentDateTime();
    // a number, so that sorting the column puts -100 before -9 (as texts it would not)
    for (QVariantMap &s : satirlar) {
        const QVariant v = s.value(L("ORTALAMA_VADETARIHI"));
        // A row without a date, the totals row among them, passes an empty text and gets 0.
        s.insert(L("GECEN_GUN"), VadeRaporlariPageState::gecenGun(KavDeger::bos(v) ? QString() : v.toString(), simdi));
    }
    m_cerceve->tablo()->setDataSource(satirlar);
}

QCoro::Task<void> VadeRaporlariPage::bildirimGonder(QVariantMap satir)
{
    // The totals row is no customer.
    if (!m_state->smsModu || VadeRaporlariPageState::toplamSatiri(satir))
        co_return;
    co_await RaporOrtak::smsGonder(QPointer<QWidget>(this), VadeRaporlariPageState::smsIstegi(satir));
}
