/*
 * Draws a table of products with a row of checkboxes for choosing each one's cost type. The state
 * holds the rows; the page passes it the search text and the clicks, and rebuilds the table at
 * each degisti. Typing only stores the text, and submitting runs the search.
 */
#include "MaliyetTurYonetimPage.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "KwAdvancedTable.h"
#include "KwListeCercevesi.h"
#include "Static.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

MaliyetTurYonetimPage::MaliyetTurYonetimPage(QWidget *parent)
    : QWidget(parent)
    , m_state(new MaliyetTurYonetimPageState(this))
{
    setObjectName(L("maliyetTurYonetimPage"));
    auto *cerceve = new KwListeCercevesi(this, Static::getLangData(L("maliyet_tur_yonetimi")));
    QPointer<MaliyetTurYonetimPageState> s(m_state);
    KwSearchBar::Ayarlar a;
    a.onChanged = [s](const QString &t) {
        if (s)
            s->aramaMetni = t;
    };
    a.onSubmit = [s](const QString &t) {
        if (!s)
            return;
        s->aramaMetni = t;
        s->stoklariGetir();
    };
    cerceve->aramaEkle(a, L("aramaAlani"));
    auto *govde = new QWidget;
    m_govde = new QVBoxLayout(govde);
    m_govde->setContentsMargins(0, 0, 0, 0);
    cerceve->govdeEkle(govde);
    // Queued because turSec emits degisti from inside a checkbox's click, and the redraw replaces
    // that checkbox.
    connect(m_state, &MaliyetTurYonetimPageState::degisti, this, &MaliyetTurYonetimPage::ciz, Qt::QueuedConnection);
    m_state->initState();
    // Drawn directly as well: initState has already filled the rows from the product search, while
    // its queued signal still waits for the event loop.
    ciz();
}

void MaliyetTurYonetimPage::ciz()
{
    KwListeCercevesi::temizle(m_govde);
    QPointer<MaliyetTurYonetimPageState> s(m_state);
    auto kod = std::make_shared<KwCell>(L("Kodu"), L("KODU"));
    kod->width = 170;
    auto ad = std::make_shared<KwCell>(L("Adı"), L("ADI"));
    ad->width = 350;
    auto tur = std::make_shared<KwCell>(L("Karma Stok Maliyet Türü Seçiniz"), L("COSTTYPE"));
    tur->width = 1000;
    const QVariantList turler = MaliyetTurYonetimPageState::turler();
    // The builder may run after this method returns, so it captures s and turler by value.
    tur->cellBuilder = [s, turler](const QVariantMap &satir) -> QWidget * {
        auto *w = new QWidget;
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        const qint64 secili = KavDeger::tamsayi(satir.value(L("COSTTYPE")));
        for (const QVariant &v : turler) {
            const qint64 id = KavDeger::tamsayi(v.toMap().value(L("ID")));
            auto *c = new QCheckBox(v.toMap().value(L("NAME")).toString());
            c->setObjectName(L("tur_") + QString::number(id));
            c->setFixedWidth(190);
            // COSTTYPE 3 ticks only the box with id 3. A COSTTYPE of 0 matches none of the ids 1
            // to 4 and leaves the whole row unticked.
            c->setChecked(secili == id);
            QObject::connect(c, &QCheckBox::clicked, c, [s, satir, id, c] {
                if (!s)
                    return;
                // the box shows what the state holds, not the click
                c->setChecked(KavDeger::tamsayi(satir.value(L("COSTTYPE"))) == id);
                // The row is found by comparing the whole map with the copy taken when the cell
                // was built. If the row has changed since, indexOf gives -1 and turSec ignores the
                // click.
                const int i = int(s->satirlar.indexOf(satir));
                s->turSec(i, id);
            });
            l->addWidget(c);
        }
        l->addStretch(1);
        return w;
    };
    auto *t = new KwAdvancedTable(KwCells { kod, ad, tur }, m_state->satirlar);
    t->setObjectName(L("maliyetTablosu"));
    m_govde->addWidget(t);
}
