#include "support/MetricsFonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-fontmap.h>

#include <stdexcept>
#include <string>

#include "platform/foundation/Paths.h"
#include "platform/ui/TextLayout.h"

namespace test::metrics {

void install() {
    static const bool done = [] {
        // The layout's context makes its fixed configuration the current one; the fonts join it,
        // and the font map forgets what it matched before so fallback sees them.
        PangoContext* ctx = ui::TextLayout::context();
        const std::string dir = std::string(foundation::Paths::sourceDir()) + "/tests/support/fonts/";
        for (const char* file : {"metrics-13pt-49.ttf", "metrics-13pt-49.5.ttf", "metrics-12pt-50.ttf"}) {
            const std::string path = dir + file;
            if (!FcConfigAppFontAddFile(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(path.c_str())))
                throw std::runtime_error("cannot load " + path);
        }
        pango_fc_font_map_cache_clear(PANGO_FC_FONT_MAP(pango_context_get_font_map(ctx)));
        return true;
    }();
    (void)done;
}

}  // namespace test::metrics
