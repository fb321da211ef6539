/*
 * Shows either bank balances or bank movements in one grid, the kind being fixed when the page is
 * built. Only the movements get a drawer with two dates and a bank tile. Editing the drawer
 * changes the shared state without a query; the search bar, the drawer's callback, the retry
 * callback and the constructor's last step each call getBankaRaporu, which hands new rows to the
 * grid on success.
 */
#include "BankaRaporlari.h"

#include "KavMetin.h"
#include "KwAdvancedTable.h"
#include "KwDateTime.h"
#include "KwIkon.h"
#include "KwListTileSecim.h"
#include "KwListeCercevesi.h"
#include "KwSearchBar.h"
#include "RaporCercevesi.h"
#include "Static.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QString D(const char *s)
{
    return Static::getLangData(QString::fromUtf8(s));
}

} // namespace

BankaRaporlari::BankaRaporlari(int tur, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<BankaRaporlariState>(tur))
{
    setObjectName(L("bankaRaporlari"));
    m_cerceve = std::make_unique<RaporCercevesi>(this,
        tur == 1 ? D("Banka Durum Raporu") : D("Banka Hareket Raporu"), BankaRaporlariState::sutunlar(tur));
    QPointer<BankaRaporlari> ben(this);
    m_arama = m_cerceve->aramaEkle([ben](const QString &metin) {
        if (!ben)
            return;
        ben->m_state->aranan = metin;
        ben->getBankaRaporu();
    });
    // For tur 1 this block is skipped and m_bankaYeri stays null, so bankaSeciminiCiz has nothing
    // to draw into and returns at once.
    if (tur != 1) {
        QVBoxLayout *alanlar = m_cerceve->cekmeceEkle([ben] {
            if (ben)
                ben->getBankaRaporu();
        });
        // One pass for each date: the first with ilk true works on tarih1, the second on tarih2.
        for (const auto &[baslik, ilk] :
            { std::pair { "Başlangıç Tarihi", true }, std::pair { "Bitiş Tarihi", false } }) {
            KwDateTime::Ayarlar a;
            // The reference serves only the field's starting value. The callback captures ilk and
            // finds the date again through the guarded page.
            QDateTime &tarih = ilk ? m_state->tarih1 : m_state->tarih2;
            a.value = tarih.date();
            a.title = new QLabel(D(baslik));
            a.onChanged = [ben, ilk](const QVariant &v) {
                if (!ben)
                    return;
                // A text that reads as no date leaves the date as it was.
                if (const auto t = BankaRaporlariState::tarihOku(v))
                    (ilk ? ben->m_state->tarih1 : ben->m_state->tarih2) = *t;
            };
            auto *alan = new KwDateTime(a);
            alan->setObjectName(ilk ? L("baslangicTarihi") : L("bitisTarihi"));
            alanlar->addWidget(alan);
            KwListeCercevesi::ayracEkle(alanlar);
        }
        auto *yer = new QWidget;
        // The tile has a holder of its own, so a redraw can empty this layout without touching the
        // date fields beside it.
        m_bankaYeri = new QVBoxLayout(yer);
        m_bankaYeri->setContentsMargins(0, 0, 0, 0);
        alanlar->addWidget(yer);
        bankaSeciminiCiz();
    }
    getBankaRaporu();
}

BankaRaporlari::~BankaRaporlari() = default;

KwAdvancedTable *BankaRaporlari::tablo() const
{
    return m_cerceve->tablo();
}

void BankaRaporlari::bankaSeciminiCiz()
{
    if (!m_bankaYeri)
        return;
    // The tile may be the sender (its delete button): it goes once its click is done.
    while (QLayoutItem *i = m_bankaYeri->takeAt(0)) {
        if (i->widget())
            i->widget()->deleteLater();
        // takeAt hands over the layout item, which must be deleted here; the widget inside is a
        // separate object with its own deletion.
        delete i;
    }
    QPointer<BankaRaporlari> ben(this);
    KwListTileSecim::Ayarlar a;
    a.title = D("Banka");
    // With no bank chosen the tile receives an empty record.
    a.record = m_state->seciliBanka.value_or(QVariantMap());
    a.key = L("DEFINITION_");
    a.placeholder = D("Banka hesabı seçiniz..");
    a.icon = KwIkon::ikon(KwIkon::bina, palette().color(QPalette::Text));
    a.onTap = [ben] {
        if (ben)
            ben->bankaSecModal();
    };
    // Clearing the bank redraws the tile but leaves the rows alone: they still reflect the old
    // bank until the next query.
    a.onClear = [ben] {
        if (!ben)
            return;
        ben->m_state->seciliBanka.reset();
        ben->bankaSeciminiCiz();
    };
    auto *secim = new KwListTileSecim(a);
    secim->setObjectName(L("bankaSecimi"));
    m_bankaYeri->addWidget(secim);
}

QCoro::Task<void> BankaRaporlari::getBankaRaporu()
{
    QPointer<BankaRaporlari> ben(this);
    // Holds the state through the wait, so the query can finish even if the page is closed first.
    const auto durum = m_state;
    const bool oldu = co_await durum->getBankaRaporu();
    if (!ben)
        co_return;
    m_cerceve->yuklemeSonucu(oldu, [ben] {
        if (ben)
            ben->getBankaRaporu();
    }, durum->hataNedeni);
    // After a failure the grid keeps the rows of the last successful query.
    if (!oldu)
        co_return;
    tablo()->setDataSource(m_state->satirlar);
}

QCoro::Task<void> BankaRaporlari::bankaSecModal()
{
    QPointer<BankaRaporlari> ben(this);
    const auto durum = m_state;
    co_await durum->bankaSecModal(this);
    if (!ben)
        co_return;
    // Drawn again after each dialog, whether it ended with a bank or with none, so the tile
    // matches the state.
    bankaSeciminiCiz();
}
