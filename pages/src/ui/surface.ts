import { makeStyles, tokens } from '@fluentui/react-components'

/** The floating surface of every transparent window: toolbar strip, pop-up, menu. */
export const useSurfaceStyles = makeStyles({
  surface: {
    backgroundColor: tokens.colorNeutralBackground1,
    border: `1px solid ${tokens.colorNeutralStroke2}`,
    borderRadius: tokens.borderRadiusXLarge,
    boxShadow: '0 4px 12px rgba(20, 18, 60, 0.2)',
  },
})
