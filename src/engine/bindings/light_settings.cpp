/*
 * Declares the world light's values as named fields, bound straight to the WorldLight that light()
 * returns, after the fields the base behaviour declares.
 */
#include "engine/bindings/light_settings.h"

namespace engine {

void LightSettings::Describe(Fields& fields) {
    Behaviour::Describe(fields);
    fields.Vector("sunDirection", _light.sunDirection);
    fields.Colour("sunColour", _light.sunColour);
    fields.Number("sunIntensity", _light.sunIntensity).Min(0);
    fields.Colour("skyColour", _light.skyColour);
    fields.Colour("groundColour", _light.groundColour);
    fields.Number("fillIntensity", _light.fillIntensity).Min(0);
    fields.Number("rimIntensity", _light.rimIntensity).Min(0);
    // The only number here with an upper limit as well as a lower one.
    fields.Number("shadowStrength", _light.shadowStrength).Min(0).Max(1);
    fields.Number("shadowSoftness", _light.shadowSoftness).Min(0);
    // Unlike the numbers around them, these two have no minimum, so they can be negative.
    fields.Number("shadowBottom", _light.shadowBottom);
    fields.Number("shadowTop", _light.shadowTop);
    fields.Number("shadowDistance", _light.shadowDistance).Min(0);
    fields.Colour("horizonColour", _light.horizonColour);
    fields.Number("fogStart", _light.fogStart).Min(0);
    fields.Number("fogEnd", _light.fogEnd).Min(0);
}

}  // namespace engine
