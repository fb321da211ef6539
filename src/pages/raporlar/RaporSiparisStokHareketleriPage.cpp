/*
 * Joins the order stock movements screen to its state and starts the first run as the page opens.
 * durum() prepares the state before the base page receives it.
 */
#include "RaporSiparisStokHareketleriPage.h"

#include <QLabel>

namespace {

std::shared_ptr<RaporSiparisStokHareketleriPageState> durum(qint64 salesmanRef)
{
    auto s = std::make_shared<RaporSiparisStokHareketleriPageState>(salesmanRef);
    // Index 6 below is TRCODE in sutunlar(), so a column inserted before it would move the builder
    // to another one.
    s->tanim.sutunlar = [] {
        KwCells l = RaporSiparisStokHareketleriPageState::sutunlar();
        // The kind column shows a word for the code it holds.
        l.at(6)->cellBuilder = [](const QVariantMap &satir) -> QWidget * {
            return new QLabel(RaporSiparisStokHareketleriPageState::fisTuru(satir.value(QStringLiteral("TRCODE"))));
        };
        return l;
    };
    return s;
}

} // namespace

RaporSiparisStokHareketleriPage::RaporSiparisStokHareketleriPage(qint64 salesmanRef, QWidget *parent)
    : RaporSayfasi(durum(salesmanRef), parent)
{
    setObjectName(QStringLiteral("raporSiparisStokHareketleriPage"));
    raporGetir();
}
