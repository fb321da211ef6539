#include "SayfaKayitlari.h"

// The pages of this area that other screens open by class name.
void belgeIslemleriSayfalariniKaydet()
{
}
