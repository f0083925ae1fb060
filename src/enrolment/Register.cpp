#include "enrolment/Register.h"

#include "common/ScreenRegistry.h"
#include "enrolment/frmNew.h"
#include "enrolment/frmattend.h"
#include "enrolment/frmenroll.h"
#include "enrolment/frmschool_screening.h"

namespace tamberlo {

void registerEnrolmentScreens(ScreenRegistry &registry)
{
    registry.add<frmschool_screening>(QStringLiteral("frmschool_screening"));
    registry.add<frmNew>(QStringLiteral("frmNew"));
    registry.add<frmattend>(QStringLiteral("frmattend"));
    registry.add<frmenroll>(QStringLiteral("frmenroll"));
}

} // namespace tamberlo
