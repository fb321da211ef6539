/*
 * Lists vehicle cards and opens an editor for a row or, from the add action, for a new vehicle.
 * The editor's state gives its base the record to edit, the title, the save and delete paths and
 * the key field. The editor page adds the input fields to the form its base provides.
 */
#include "AracTanimiPage.h"

#include "DagitimYardim.h"
#include "KwDialogs.h"
#include "Static.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace DagitimYardim;

// No coroutine of its own: the task of duzenleyiciAc is passed on to the caller.
QCoro::Task<void> AracTanimiPageState::aracYonetimModal(QWidget *context, std::optional<QVariantMap> satir)
{
    return duzenleyiciAc(context, new AracYonetimPage(std::move(satir)));
}

AracTanimiPage::AracTanimiPage(EnmSayfaTip mod, QWidget *parent)
    : DagitimListePage(Static::getLangData(L("AracTanimiPage")), sutunlar(), mod, new AracTanimiPageState, true, parent)
{
    setObjectName(L("aracTanimiPage"));
    state()->araclariGetir(this);
}

KwCells AracTanimiPage::sutunlar()
{
    return { std::make_shared<KwCell>(L("Kodu"), L("CODE")), std::make_shared<KwCell>(L("Plaka"), L("PLAQUE")),
        std::make_shared<KwCell>(L("Açıklama"), L("DEFINITION")), std::make_shared<KwCell>(L("Sürücü 1"), L("USER1")),
        std::make_shared<KwCell>(L("Sürücü 2"), L("USER2")) };
}

void AracTanimiPage::satirAc(const QVariantMap &satir)
{
    state()->aracYonetimModal(this, satir);
}

void AracTanimiPage::ekle()
{
    state()->aracYonetimModal(this, std::nullopt);
}

// Starting values for a new card only; an edit starts from the row it was given.
QVariantMap AracYonetimPageState::yeniArac()
{
    QVariantMap m;
    const QString bos;
    for (const char *k : { "CODE", "DEFINITION", "SPECODE", "CYPHCODE", "PLAQUE", "USER1", "USER2", "UNITCOSTCODE",
             "ITMSPECODE", "ITMSPECODE2", "ITMSPECODE3", "ITMSPECODE4", "ITMSPECODE5" })
        m.insert(L(k), bos);
    // 0.0 stores these as doubles, unlike the integer zeros of the next group.
    for (const char *k :
        { "WIDTH", "LENGTH", "HEIGHT", "AREA", "VOLUME_", "WEIGHT", "SCORE", "UNITCOST", "WAITINGPRICE", "FIXEDPRICE",
            "MINIMALPRICE" })
        m.insert(L(k), 0.0);
    for (const char *k : { "LOGICALREF", "ACTIVE", "SITEID", "ORGLOGICREF", "TEXTINC", "WFSTATUS" })
        m.insert(L(k), 0);
    m.insert(L("WIDTHREF"), 1);
    m.insert(L("LENGTHREF"), 1);
    m.insert(L("HEIGHTREF"), 1);
    m.insert(L("AREAREF"), 7);
    m.insert(L("VOLUMEREF"), 12);
    m.insert(L("WEIGHTREF"), 18);
    m.insert(L("RECSTATUS"), 2);
    // the audit fields are the ERP's to fill: sent as null
    for (const char *k : { "CAPIBLOCK_CREATEDBY", "CAPIBLOCK_CREADEDDATE", "CAPIBLOCK_CREATEDHOUR", "CAPIBLOCK_CREATEDMIN",
             "CAPIBLOCK_CREATEDSEC", "CAPIBLOCK_MODIFIEDBY", "CAPIBLOCK_MODIFIEDDATE", "CAPIBLOCK_MODIFIEDHOUR",
             "CAPIBLOCK_MODIFIEDMIN", "CAPIBLOCK_MODIFIEDSEC" })
        m.insert(L(k), QVariant());
    return m;
}

namespace {

// LOGICALREF is the key, and a card from yeniArac carries 0 in it.
DagitimYonetimState::Ayarlar aracAyarlari()
{
    DagitimYonetimState::Ayarlar a;
    a.kayitYolu = L("/Tanimlamalar/AracEkleGuncelle");
    a.kayitAlani = L("aracJSON");
    a.silYolu = L("/Tanimlamalar/AracSil");
    a.anahtar = L("LOGICALREF");
    a.kayitUyariIle = true;
    a.silUyariIle = true;
    return a;
}

} // namespace

// The row is copied, not moved, because two base arguments read it and their order of evaluation
// is not fixed. The title is the row's DEFINITION, or the "Yeni" text when there is no row.
AracYonetimPageState::AracYonetimPageState(std::optional<QVariantMap> satir, QObject *parent)
    : DagitimYonetimState(aracAyarlari(), satir ? *satir : yeniArac(),
          satir ? metinHali(satir->value(L("DEFINITION"))) : Static::getLangData(L("Yeni")), parent)
{
}

AracYonetimPage::AracYonetimPage(std::optional<QVariantMap> satir, QWidget *parent)
    : DagitimYonetimPage(new AracYonetimPageState(satir), satir.has_value(), parent)
{
    setObjectName(L("aracYonetimPage"));
    // Drawing starts here because formuCiz is an override: a virtual call made while the base
    // constructor runs would not reach it.
    ciz();
}

// Each field is tied to the record by its key. Seven text and six number fields are offered; other
// keys of the card, such as UNITCOST or AREAREF, have no input here.
void AracYonetimPage::formuCiz(QVBoxLayout *form)
{
    metinAlani(form, L("CODE"), L("Kodu"));
    metinAlani(form, L("DEFINITION"), L("Açıklama"));
    metinAlani(form, L("PLAQUE"), L("Plaka"));
    metinAlani(form, L("USER1"), L("Sürücü 1"));
    metinAlani(form, L("USER2"), L("Sürücü 2"));
    metinAlani(form, L("SPECODE"), L("Özel kod "));
    metinAlani(form, L("CYPHCODE"), L("Yetki Kodu"));
    sayiAlani(form, L("WIDTH"), L("En"));
    sayiAlani(form, L("LENGTH"), L("Boy"));
    sayiAlani(form, L("HEIGHT"), L("Yükseklik"));
    sayiAlani(form, L("AREA"), L("Alan"));
    sayiAlani(form, L("VOLUME_"), L("Hacim"));
    sayiAlani(form, L("WEIGHT"), L("Ağırlık"));
}
